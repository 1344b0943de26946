// Plays the browser build in headless Chromium on a phone-sized touch screen: deal Klondike 7,
// move a card by a touch drag on the canvas, reload and find the same table, open a second page,
// turn the phone, switch to Freecell through the select-game dialog, deal a typed-in number, turn
// an option off, leave by Exit and come back, start again from defaults over a damaged settings
// file, and open offline.
// A screenshot of each step goes to the folder given. (The figures: bench/web/figures.mjs.)
// Usage: node play.mjs URL SCREENSHOT_FOLDER
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

const [url, shots] = process.argv.slice(2);
if (!url || !shots) {
  console.error('usage: node play.mjs URL SCREENSHOT_FOLDER');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

const kKlondike = 2;
const kFreecell = 1;
const kSelectPatience = 40011;
const kSelectGame = 40009;
const kExit = 40006;
const kOptions = 40012;
const kRatio = 2;

// Calls into the page wait for the program, which may wait for the player: never for ever.
function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(what + ' took longer than ' + ms + ' ms')), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
});
const context = await browser.newContext({
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: kRatio,
  isMobile: true,
  hasTouch: true,
});
const page = await context.newPage();
const problems = [];
page.on('pageerror', (error) => problems.push(error.message));
page.on('console', (message) => {
  if (message.type() === 'error') problems.push(message.text());
});
const touch = await context.newCDPSession(page);

let step = 0;
async function shot(name) {
  step += 1;
  await page.screenshot({ path: path.join(shots, `${step}-${name}.png`) });
}

async function firstFrame() {
  await page.waitForFunction(
    () => window.SolvennaPage && SolvennaPage.timing.firstFrame !== null,
    null,
    {
      timeout: 20000,
    },
  );
  return page.evaluate(() => SolvennaPage.timing.firstFrame);
}

const state = () => page.evaluate(() => SolvennaPage.test.state());

async function settled() {
  // What the page has passed on to the program is done first.
  await within(
    10000,
    'the calls waiting for the program',
    page.evaluate(() => SolvennaPage.test.idle()),
  );
  await page.waitForFunction(() => SolvennaPage.test.state().settled, null, { timeout: 10000 });
  // One more frame, so the picture on the canvas is the settled table.
  await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
  );
  const differences = await page.evaluate(() => SolvennaPage.test.canvasDifferences());
  check(
    differences === 0,
    `the canvas shows ${differences} pixels other than the program's picture`,
  );
  return state();
}

// Device pixels of the canvas to the page's touch points.
const css = ([x, y]) => ({ x: x / kRatio, y: y / kRatio });

async function drag(from, to) {
  const a = css(from);
  const b = css(to);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a] });
  const steps = 8;
  for (let i = 1; i <= steps; ++i) {
    const p = { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps };
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function openOptions() {
  const options = (await state()).buttons.find((b) => b.command === kOptions);
  check(options, 'the bar has no Options button');
  const at = css([options.x, options.y]);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForSelector('#dialog:not([hidden])', { timeout: 10000 });
}

const cards = (s) => s.piles.map((p) => p.cards);
const rank = (id) => id % 13;
const colour = (id) => (Math.floor(id / 13) >= 2 ? 1 : 0);

// Moves the rules of Klondike allow on this table: a face-up top card onto a column top one
// rank higher in the other colour, or an ace onto an empty pile.
function candidates(s) {
  const moves = [];
  s.piles.forEach((source, from) => {
    const top = source.cards.at(-1);
    if (!top || top[1] || !source.top) return;
    s.piles.forEach((target, to) => {
      if (to === from) return;
      const under = target.cards.at(-1);
      if (
        under &&
        !under[1] &&
        rank(under[0]) === rank(top[0]) + 1 &&
        colour(under[0]) !== colour(top[0])
      ) {
        moves.push({ from, to, at: target.top });
      } else if (!under && rank(top[0]) === 0) {
        moves.push({ from, to, at: target.centre });
      }
    });
  });
  return moves;
}

try {
  // 1. The page opens on a phone.
  await page.goto(url);
  await firstFrame();
  await shot('start');

  // 2. Klondike, deal 7.
  await within(
    10000,
    'the deal',
    page.evaluate(([game, number]) => SolvennaPage.test.deal(game, number), [kKlondike, 7]),
  );
  const dealt = await settled();
  check(
    dealt.game === kKlondike && dealt.number === 7,
    `Klondike 7 is not on the table: ${dealt.name} ${dealt.number}`,
  );
  await shot('klondike-7');

  // 3. A card moved by a touch drag on the canvas.
  const before = cards(dealt);
  let moved = null;
  for (const move of candidates(dealt)) {
    await drag(dealt.piles[move.from].top, move.at);
    const after = await settled();
    if (JSON.stringify(cards(after)) !== JSON.stringify(before)) {
      moved = { move, after };
      break;
    }
  }
  check(moved, 'no card could be moved by touch');
  const { move, after } = moved;
  check(
    after.piles[move.to].cards.length === before[move.to].length + 1,
    'the card did not land on the pile it was dropped on',
  );
  check(
    after.piles[move.from].cards.length === before[move.from].length - 1,
    'the card did not leave its pile',
  );
  await shot('card-moved');

  // The keys take the move back and play it again.
  for (const [keys, table, what] of [
    ['Control+z', before, 'Ctrl+Z did not take the move back'],
    ['Control+y', cards(after), 'Ctrl+Y did not play the move again'],
  ]) {
    await page.keyboard.press(keys);
    check(JSON.stringify(cards(await settled())) === JSON.stringify(table), what);
  }

  // 4. A reload finds the same table.
  await page.reload();
  await firstFrame();
  const reloaded = await settled();
  check(
    reloaded.game === kKlondike && reloaded.number === 7,
    `after the reload: ${reloaded.name} ${reloaded.number}`,
  );
  check(
    JSON.stringify(cards(reloaded)) === JSON.stringify(cards(after)),
    'the table after the reload is not the one left',
  );
  await shot('reloaded');

  // A second page of the same browser leaves the storage to the first.
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForSelector('#elsewhere:not([hidden])', { timeout: 15000 });
  check(
    (await page.evaluate(() => SolvennaPage.test.state().game)) === kKlondike,
    'the first page lost its table',
  );
  await second.close();

  // The phone turned on its side: the table is laid out again at the scale that fits, cards kept.
  await page.setViewportSize({ width: 640, height: 360 });
  await page.waitForFunction((scale) => SolvennaPage.test.state().scale !== scale, reloaded.scale, {
    timeout: 10000,
  });
  const turned = await settled();
  check(
    turned.canvas[0] === 640 * kRatio && turned.canvas[1] === 360 * kRatio,
    `the canvas is ${turned.canvas} after turning`,
  );
  check(
    JSON.stringify(cards(turned)) === JSON.stringify(cards(after)),
    'turning the phone changed the table',
  );
  await shot('landscape');
  await page.setViewportSize({ width: 360, height: 640 });
  await page.waitForFunction((scale) => SolvennaPage.test.state().scale === scale, reloaded.scale, {
    timeout: 10000,
  });

  // 5. Freecell through the select-game dialog, opened from the bar.
  const button = reloaded.buttons.find((b) => b.command === kSelectPatience);
  check(button, 'the bar has no Select Patience button');
  const at = css([button.x, button.y]);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForSelector('#dialog:not([hidden])', { timeout: 10000 });
  const row = page.locator('#dialog td').filter({ hasText: /^Freecell$/ });
  await row.first().scrollIntoViewIfNeeded();
  await row.first().tap();
  await page.waitForSelector('#dialog tr.chosen', { timeout: 5000 });
  await shot('select-game');
  await page.locator('#dialog button', { hasText: /^Play$/ }).tap();
  await page.waitForSelector('#dialog', { state: 'hidden', timeout: 10000 });
  const switched = await settled();
  check(
    switched.game === kFreecell,
    `the select-game dialog did not open Freecell: ${switched.name}`,
  );
  await shot('freecell');

  // 6. Deal 617 through the game-number dialog, typed in.
  const numberButton = switched.buttons.find((b) => b.command === kSelectGame);
  check(numberButton, 'the bar has no Select Game button');
  const numberAt = css([numberButton.x, numberButton.y]);
  await page.touchscreen.tap(numberAt.x, numberAt.y);
  const field = page.locator('#dialog input[type=text]');
  await field.waitFor({ timeout: 10000 });
  await field.fill('');
  await field.type('617x');
  check((await field.inputValue()) === '617', 'the number field took more than digits');
  await page.locator('#dialog button', { hasText: /^Ok$/i }).tap();
  await page.waitForSelector('#dialog', { state: 'hidden', timeout: 10000 });
  const numbered = await settled();
  check(
    numbered.game === kFreecell && numbered.number === 617 && numbered.inProgress,
    `deal 617 is not on the table: ${numbered.name} ${numbered.number}`,
  );
  await shot('freecell-617');

  // A choice in the options dialog: the check box turns off and is kept in the settings.
  const autocomplete = page
    .locator('#dialog label.choice', { hasText: 'Autocomplete' })
    .locator('input');
  await openOptions();
  check(await autocomplete.isChecked(), 'Autocomplete is not on at first');
  await autocomplete.tap();
  check(!(await autocomplete.isChecked()), 'the check box did not turn off');
  await page.locator('#dialog button', { hasText: /^Ok$/i }).tap();
  await page.waitForSelector('#dialog', { state: 'hidden', timeout: 10000 });

  // 7. Exit from the bar keeps the deal in progress (and the choices) for the next visit.
  const exit = numbered.buttons.find((b) => b.command === kExit);
  check(exit, 'the bar has no Exit button');
  const exitAt = css([exit.x, exit.y]);
  await page.touchscreen.tap(exitAt.x, exitAt.y);
  await page.waitForSelector('#closed:not([hidden])', { timeout: 10000 });
  await shot('exit');
  await page.reload();
  await firstFrame();
  const back = await settled();
  check(
    back.game === kFreecell && back.number === 617 && back.inProgress,
    `after Exit: ${back.name} ${back.number}, in progress ${back.inProgress}`,
  );
  check(
    JSON.stringify(cards(back)) === JSON.stringify(cards(numbered)),
    'the deal left by Exit did not come back',
  );
  await openOptions();
  check(!(await autocomplete.isChecked()), 'the choice of the options dialog was not kept');
  await page.locator('#dialog .bar button').tap();
  await page.waitForSelector('#dialog', { state: 'hidden', timeout: 10000 });

  // 8. A damaged settings file is kept aside and the program starts from its defaults.
  await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('solvenna', 1);
        open.onsuccess = () => {
          const t = open.result.transaction('files', 'readwrite');
          t.objectStore('files').put(new TextEncoder().encode('{ not json'), '/data/registry.json');
          t.oncomplete = () => resolve();
          t.onerror = () => reject(t.error);
        };
      }),
  );
  await page.reload();
  await firstFrame();
  const fresh = await settled();
  check(fresh.game === kFreecell, `after damaged settings: ${fresh.name}`);
  const keys = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const open = indexedDB.open('solvenna', 1);
        open.onsuccess = () => {
          const r = open.result.transaction('files').objectStore('files').getAllKeys();
          r.onsuccess = () => resolve(r.result);
        };
      }),
  );
  check(
    keys.includes('/data/registry.json.bad'),
    `the damaged settings were not kept aside: ${keys.join(', ')}`,
  );
  const settings = await page.evaluate(() =>
    new TextDecoder().decode(FS.readFile('/data/registry.json')),
  );
  check(
    JSON.parse(settings) && !settings.includes('not json'),
    'the settings did not start again from defaults',
  );
  await shot('damaged-settings');

  // 9. Installed for offline play: with the network gone, the page still opens and plays.
  await within(
    20000,
    'the offline copy',
    page.evaluate(() => navigator.serviceWorker.ready),
  );
  await page
    .waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 })
    .catch(async () => {
      await page.reload();
      await firstFrame();
    });
  await context.setOffline(true);
  await page.reload();
  await firstFrame();
  const offline = await settled();
  check(offline.game === kFreecell && offline.piles.length > 0, 'the page did not open offline');
  await shot('offline');
  await context.setOffline(false);

  check(problems.length === 0, 'the page reported errors:\n' + problems.join('\n'));
  console.log('web test passed');
} catch (error) {
  await shot('failure').catch(() => {});
  console.error('web test failed: ' + error.message);
  if (problems.length > 0) console.error(problems.join('\n'));
  const trail = await page.evaluate(() => SolvennaPage.trail).catch(() => []);
  console.error('the last calls into the program:\n  ' + trail.join('\n  '));
  process.exitCode = 1;
} finally {
  await browser.close();
}
