// The browser build's figures, measured in headless Chromium on a 360 x 640 phone screen at two
// device pixels to the point: the compressed download of a first visit, the time to the first
// drawn table, and the cost of the frames that draw moving cards (the program's drawing plus the
// canvas update). Numbers for people to read; nothing is asserted.
// Usage: node figures.mjs URL BUILD_FOLDER
import { chromium } from "../../web/test/node_modules/playwright-core/index.mjs";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [url, built] = process.argv.slice(2);
const kRatio = 2;
const kLoads = 5;
const kDrags = 12;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
});
const phone = {
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: kRatio,
  isMobile: true,
  hasTouch: true,
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) =>
  [...xs].sort((a, b) => a - b)[
    Math.min(xs.length - 1, Math.floor(xs.length * p))
  ];
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const kb = (bytes) => Math.round(bytes / 1024);

async function open(context) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(
    () => window.SolvennaPage && SolvennaPage.timing.firstFrame !== null,
    null,
    { timeout: 20000 },
  );
  return page;
}

// First visits, each in a fresh profile: what is fetched and when the table is first drawn.
const firstFrames = [];
let fetched = [];
for (let i = 0; i < kLoads; ++i) {
  const context = await browser.newContext(phone);
  const paths = new Set();
  context.on("request", (r) => paths.add(new URL(r.url()).pathname));
  const page = await open(context);
  firstFrames.push(await page.evaluate(() => SolvennaPage.timing.firstFrame));
  if (i === 0)
    fetched = [...paths].filter(
      (p) => !p.endsWith("sw.js") && p !== "/files.json",
    );
  await context.close();
}
const byKind = { program: 0, page: 0, skin: 0, rules: 0 };
for (const p of fetched) {
  const file = path.join(
    built,
    p === "/" ? "index.html" : decodeURIComponent(p),
  );
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
  const kind = p.startsWith("/skin/")
    ? "skin"
    : p.startsWith("/help/")
      ? "rules"
      : /solvenna\.(js|wasm)$/.test(p)
        ? "program"
        : "page";
  byKind[kind] += gz(file);
}

// Moving cards: a card dragged off its column and let go where it cannot go flies home.
const context = await browser.newContext(phone);
const page = await open(context);
await page.evaluate(() => SolvennaPage.test.deal(2, 7));
await page.waitForFunction(() => SolvennaPage.test.state().settled);
const touch = await context.newCDPSession(page);
const frames = [];
for (let i = 0; i < kDrags; ++i) {
  const state = await page.evaluate(() => SolvennaPage.test.state());
  const pile = state.piles
    .filter((p) => p.top && p.cards.length > 0)
    .at(-1 - (i % 4));
  const [x, y] = pile.top.map((v) => v / kRatio);
  await page.evaluate(() => {
    SolvennaPage.timing.frames.length = 0;
  });
  await touch.send("Input.dispatchTouchEvent", {
    type: "touchStart",
    touchPoints: [{ x, y }],
  });
  for (let s = 1; s <= 10; ++s) {
    await touch.send("Input.dispatchTouchEvent", {
      type: "touchMove",
      touchPoints: [{ x: x - s * 8, y: y + s * 30 }],
    });
  }
  await touch.send("Input.dispatchTouchEvent", {
    type: "touchEnd",
    touchPoints: [],
  });
  await page.waitForFunction(() => SolvennaPage.test.state().settled);
  frames.push(...(await page.evaluate(() => SolvennaPage.timing.frames)));
}
await context.close();
await browser.close();

const total = frames.map((f) => f.program + f.put);
const round = (v) => +v.toFixed(2);
console.log(
  `first visit download, gzip -9: ${kb(byKind.program + byKind.page + byKind.skin + byKind.rules)} KB ` +
    `(program ${kb(byKind.program)} KB, page ${kb(byKind.page)} KB, skin ${kb(byKind.skin)} KB, rules ${kb(byKind.rules)} KB; ${fetched.length} files)`,
);
console.log(
  `first drawn table: median ${Math.round(median(firstFrames))} ms of ${kLoads} first visits ` +
    `(${firstFrames.map(Math.round).join(", ")} ms after navigation)`,
);
console.log(
  `frames of moving cards: ${frames.length}; median ${round(median(total))} ms, 95th percentile ` +
    `${round(percentile(total, 0.95))} ms, longest ${round(Math.max(...total))} ms ` +
    `(program's drawing median ${round(median(frames.map((f) => f.program)))} ms, canvas update median ${round(median(frames.map((f) => f.put)))} ms)`,
);
