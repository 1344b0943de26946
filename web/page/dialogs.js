// The dialogs as HTML forms: the program sends the whole state of the open dialog after every
// change, the page draws it (keeping what the player is in the middle of: a field being typed in,
// a list's scroll) and hands back one event at a time for the program to answer.
'use strict';

var SolvennaPage = SolvennaPage || {};

(function (page) {
  const kTitleHeight = 32;
  const kDoubleTapMs = 400;
  const overlay = document.getElementById('dialog');
  const images = []; // image lists: arrays of data URLs
  const picturesByKey = []; // picture previews: data URLs
  let events = [];
  let waiting = null;
  let shown = null; // { title, controls: [{ element, cls, json }] }
  let lastTap = { key: null, at: 0 };

  function send(event) {
    const text = JSON.stringify(event);
    if (page.trail) page.trail.push(Math.round(performance.now()) + ' dialog ' + text);
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(text);
    } else {
      events.push(text);
    }
  }

  page.nextDialogEvent = () =>
    new Promise((resolve) => {
      if (events.length > 0) resolve(events.shift());
      else waiting = resolve;
    });

  // The dialog is laid out in device pixels, the unit of every length the program gives (list
  // columns grow with the display scale as the table does), and shown at the page's scale.
  const ratio = () => window.devicePixelRatio || 1;
  page.dialogSize = () => ({
    width: Math.max(1, Math.round(window.innerWidth * ratio())),
    height: Math.max(1, Math.round((window.innerHeight - kTitleHeight) * ratio())),
  });

  page.resizeDialog = () => {
    if (!overlay.hidden) send({ type: 'resize', ...page.dialogSize() });
  };

  page.closeDialog = () => {
    overlay.hidden = true;
    overlay.replaceChildren();
    shown = null;
    events = [];
    // Pictures and image lists belong to the dialog that registered them.
    images.length = 0;
    picturesByKey.length = 0;
  };

  function toDataUrl(pointer, width, height, x, w, key) {
    const surface = document.createElement('canvas');
    surface.width = w;
    surface.height = height;
    const g = surface.getContext('2d');
    const image = g.createImageData(w, height);
    const words = Module.HEAPU32;
    for (let y = 0; y < height; ++y) {
      for (let i = 0; i < w; ++i) {
        const c = words[(pointer >> 2) + y * width + x + i];
        const o = (y * w + i) * 4;
        const transparent = key !== undefined && (c & 0xffffff) === (key & 0xffffff);
        image.data[o] = (c >>> 16) & 0xff;
        image.data[o + 1] = (c >>> 8) & 0xff;
        image.data[o + 2] = c & 0xff;
        image.data[o + 3] = transparent ? 0 : key !== undefined ? 255 : (c >>> 24) & 0xff;
      }
    }
    g.putImageData(image, 0, 0);
    return surface.toDataURL();
  }

  page.registerPicture = (pointer, width, height) => {
    picturesByKey.push(toDataUrl(pointer, width, height, 0, width));
    return picturesByKey.length - 1;
  };

  page.registerImages = (pointer, width, height, imageWidth, key) => {
    const list = [];
    for (let x = 0; x + imageWidth <= width; x += imageWidth)
      list.push(toDataUrl(pointer, width, height, x, imageWidth, key));
    images.push(list);
    return images.length - 1;
  };

  page.chooseColour = (rgb) =>
    new Promise((resolve) => {
      const box = document.getElementById('box');
      box.replaceChildren();
      const panel = document.createElement('div');
      panel.className = 'box colour';
      const input = document.createElement('input');
      input.type = 'color';
      input.value = '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
      input.setAttribute('aria-label', 'Colour');
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      const done = (value) => {
        box.hidden = true;
        box.replaceChildren();
        resolve(value);
      };
      for (const [label, value] of [
        ['OK', () => parseInt(input.value.substring(1), 16)],
        ['Cancel', () => -1],
      ]) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = label;
        b.addEventListener('click', () => done(value()));
        buttons.append(b);
      }
      panel.append(input, buttons);
      box.append(panel);
      box.hidden = false;
    });

  function icon(list, index) {
    const urls = images[list];
    if (!urls || index < 0 || index >= urls.length) return null;
    const img = document.createElement('img');
    img.className = 'icon';
    img.alt = '';
    img.src = urls[index];
    return img;
  }

  // A tap on a row, or a second tap on the same row soon after: a double tap.
  function tapped(key) {
    const now = performance.now();
    const double = lastTap.key === key && now - lastTap.at < kDoubleTapMs;
    lastTap = double ? { key: null, at: 0 } : { key, at: now };
    return double;
  }

  function create(c) {
    let element;
    switch (c.cls) {
      case 'button':
        element = document.createElement('button');
        element.type = 'button';
        element.addEventListener('click', () => send({ type: 'command', id: c.id }));
        break;
      case 'check':
      case 'radio': {
        element = document.createElement('label');
        element.className = 'choice';
        const input = document.createElement('input');
        input.type = c.cls === 'check' ? 'checkbox' : 'radio';
        input.addEventListener('click', () => send({ type: c.cls, id: c.id }));
        element.append(input, document.createElement('span'));
        break;
      }
      case 'group':
        element = document.createElement('fieldset');
        element.className = 'group';
        element.append(document.createElement('legend'));
        break;
      case 'edit':
        element = document.createElement('input');
        element.type = 'text';
        element.autocomplete = 'off';
        if (c.number) element.inputMode = 'numeric';
        element.addEventListener('input', () => {
          if (c.number) element.value = element.value.replace(/[^0-9]/g, '').substring(0, 19);
          send({ type: 'edit', id: c.id, text: element.value });
        });
        break;
      case 'tabs':
        element = document.createElement('div');
        element.className = 'tabs';
        element.setAttribute('role', 'tablist');
        break;
      case 'list':
        element = document.createElement('div');
        element.className = 'list';
        element.setAttribute('role', 'listbox');
        break;
      case 'tree':
        element = document.createElement('div');
        element.className = 'tree';
        element.setAttribute('role', 'tree');
        break;
      case 'slider':
        element = document.createElement('input');
        element.type = 'range';
        element.addEventListener('input', () =>
          send({ type: 'slider', id: c.id, value: Number(element.value) }),
        );
        break;
      case 'picture':
        element = document.createElement('div');
        element.className = 'picture';
        break;
      case 'icon':
        element = document.createElement('img');
        element.alt = '';
        element.src = 'skin/builtin/icon.png';
        break;
      default:
        element = document.createElement('div');
        element.className = 'label';
        break;
    }
    return element;
  }

  function fillList(element, c) {
    const table = document.createElement('table');
    const columns = document.createElement('colgroup');
    for (const [, width] of c.columns) {
      const col = document.createElement('col');
      if (width >= 0) col.style.width = width + 'px';
      columns.append(col);
    }
    table.append(columns);
    if (c.columns.length > 0) {
      const head = document.createElement('tr');
      c.columns.forEach(([label], column) => {
        const th = document.createElement('th');
        th.textContent = label;
        if (c.header)
          th.addEventListener('click', () => send({ type: 'header', id: c.id, column }));
        head.append(th);
      });
      const thead = document.createElement('thead');
      thead.append(head);
      table.append(thead);
    }
    const body = document.createElement('tbody');
    c.rows.forEach(([texts, image], index) => {
      const tr = document.createElement('tr');
      tr.setAttribute('role', 'option');
      texts.forEach((t, column) => {
        const td = document.createElement('td');
        const img = column === 0 ? icon(c.images, image) : null;
        if (img) td.append(img);
        td.append(t);
        tr.append(td);
      });
      tr.addEventListener('click', () => {
        const double = tapped(c.id + ':' + index);
        send({ type: double ? 'double' : 'select', id: c.id, index });
      });
      body.append(tr);
    });
    table.append(body);
    element.replaceChildren(table);
  }

  // A caption wider than its button gets a smaller font rather than losing its ends: the rows of
  // five buttons on a narrow screen leave little room.
  const kButtonMargin = 8;
  function fittingFont(text, room, bold) {
    let pixels = shown.font;
    const fits = () => {
      measure.font = (bold ? 'bold ' : '') + pixels + 'px sans-serif';
      return measure.measureText(text).width <= room;
    };
    while (pixels > kSmallestFont && !fits()) --pixels;
    return pixels;
  }

  // A list whose texts do not fit their columns gets a smaller font, down to a readable size.
  const measure = document.createElement('canvas').getContext('2d');
  const kSmallestFont = 8;
  const kCellPadding = 8;
  const kScrollBar = 16;
  function fitListFont(element, c, width) {
    const fixed = c.columns.reduce((sum, [, w]) => sum + (w >= 0 ? w : 0), 0);
    const widths = c.columns.map(([, w]) =>
      w >= 0 ? w : Math.max(0, width - 2 - kScrollBar - fixed),
    );
    const fits = (pixels) => {
      measure.font = pixels + 'px sans-serif';
      return c.rows.every(([texts, image]) =>
        texts.every((t, column) => {
          const icon = column === 0 && image >= 0 ? pixels + 3 : 0;
          return (
            column >= widths.length ||
            measure.measureText(t).width + kCellPadding + icon <= widths[column]
          );
        }),
      );
    };
    let pixels = shown.font;
    while (pixels > kSmallestFont && !fits(pixels)) --pixels;
    element.style.fontSize = pixels + 'px';
    const cols = element.querySelectorAll('col');
    widths.forEach((w, i) => {
      if (cols[i]) cols[i].style.width = w + 'px';
    });
  }

  function fillTree(element, c) {
    const lists = new Map([[0, document.createElement('ul')]]);
    const rows = new Map();
    for (const node of c.nodes) {
      const li = document.createElement('li');
      const row = document.createElement('div');
      row.className = 'row';
      row.setAttribute('role', 'treeitem');
      const toggle = document.createElement('span');
      toggle.className = 'toggle';
      if (node.more) {
        toggle.textContent = node.open ? '▾' : '▸';
        row.setAttribute('aria-expanded', node.open ? 'true' : 'false');
        toggle.addEventListener('click', (e) => {
          e.stopPropagation();
          send({ type: 'expand', id: c.id, item: node.h, open: !node.open });
        });
      }
      row.append(toggle);
      const img = icon(c.images, node.image);
      if (img) row.append(img);
      row.append(node.text);
      row.addEventListener('click', () => send({ type: 'treeselect', id: c.id, item: node.h }));
      li.append(row);
      rows.set(node.h, row);
      const parent = lists.get(node.parent);
      if (!parent) continue;
      parent.append(li);
      const children = document.createElement('ul');
      children.hidden = !node.open;
      li.append(children);
      lists.set(node.h, children);
    }
    element.replaceChildren(lists.get(0));
    return rows;
  }

  function update(entry, c) {
    const element = entry.element;
    const [left, top, width, height] = c.place;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = (c.cls === 'tabs' ? c.bar : height) + 'px';
    element.hidden = !c.shown;
    element.dataset.control = c.id;
    const disabled = !c.enabled;
    element.setAttribute('aria-disabled', disabled ? 'true' : 'false');
    switch (c.cls) {
      case 'button':
        element.textContent = c.text;
        element.disabled = disabled;
        element.classList.toggle('default', c.default);
        element.style.fontSize = fittingFont(c.text, width - kButtonMargin, c.default) + 'px';
        break;
      case 'check':
      case 'radio': {
        const input = element.firstChild;
        input.checked = c.checked;
        input.disabled = disabled;
        element.lastChild.textContent = c.text;
        break;
      }
      case 'group':
        element.firstChild.textContent = c.text;
        break;
      case 'label':
        element.textContent = c.text;
        element.classList.toggle('centred', c.centred);
        break;
      case 'edit':
        if (element.value !== c.text) element.value = c.text;
        element.disabled = disabled;
        if (c.focus && entry.focused !== true) {
          entry.focused = true;
          setTimeout(() => {
            element.focus();
            element.select();
          }, 0);
        }
        break;
      case 'slider':
        element.min = c.min;
        element.max = c.max;
        element.value = c.pos;
        element.disabled = disabled;
        break;
      case 'tabs': {
        const key = JSON.stringify(c.tabs);
        if (entry.key !== key) {
          entry.key = key;
          element.replaceChildren(
            ...c.tabs.map((label, index) => {
              const b = document.createElement('button');
              b.type = 'button';
              b.setAttribute('role', 'tab');
              b.textContent = label;
              b.addEventListener('click', () => send({ type: 'tab', id: c.id, page: index }));
              return b;
            }),
          );
        }
        [...element.children].forEach((b, index) => {
          b.classList.toggle('chosen', index === c.tab);
          b.setAttribute('aria-selected', index === c.tab ? 'true' : 'false');
        });
        break;
      }
      case 'list': {
        const key = JSON.stringify([c.columns, c.rows, c.images]);
        if (entry.key !== key || entry.font !== shown.font || entry.width !== width) {
          entry.key = key;
          entry.font = shown.font;
          entry.width = width;
          fillList(element, c);
          fitListFont(element, c, width);
          entry.row = null;
        }
        const rows = element.querySelectorAll('tbody tr');
        rows.forEach((tr, index) => {
          tr.classList.toggle('chosen', index === c.row);
          tr.setAttribute('aria-selected', index === c.row ? 'true' : 'false');
        });
        if (entry.row !== c.row && c.row >= 0 && rows[c.row] && c.shown)
          rows[c.row].scrollIntoView({ block: 'nearest' });
        entry.row = c.row;
        break;
      }
      case 'tree': {
        const key = JSON.stringify([c.nodes, c.images]);
        if (entry.key !== key) {
          entry.key = key;
          entry.rows = fillTree(element, c);
          entry.selected = null;
        }
        for (const [handle, row] of entry.rows)
          row.classList.toggle('chosen', handle === c.selected);
        const row = entry.rows.get(c.selected);
        if (entry.selected !== c.selected && row && c.shown)
          row.scrollIntoView({ block: 'nearest' });
        entry.selected = c.selected;
        break;
      }
      case 'picture':
        element.textContent = c.text;
        element.style.color = '#' + (c.colour & 0xffffff).toString(16).padStart(6, '0');
        element.style.backgroundImage =
          c.picture >= 0 ? 'url(' + picturesByKey[c.picture] + ')' : 'none';
        break;
      default:
        break;
    }
  }

  page.showDialog = (text) => {
    const state = JSON.parse(text);
    const same =
      shown &&
      shown.title === state.title &&
      shown.controls.length === state.controls.length &&
      shown.controls.every(
        (entry, i) => entry.cls === state.controls[i].cls && entry.id === state.controls[i].id,
      );
    if (!same) {
      overlay.replaceChildren();
      const bar = document.createElement('div');
      bar.className = 'bar';
      const title = document.createElement('span');
      title.textContent = state.title;
      const close = document.createElement('button');
      close.type = 'button';
      close.textContent = '✕';
      close.setAttribute('aria-label', 'Close');
      close.addEventListener('click', () => send({ type: 'cancel' }));
      bar.append(title, close);
      const form = document.createElement('div');
      form.className = 'page';
      overlay.append(bar, form);
      overlay.setAttribute('aria-label', state.title);
      shown = { title: state.title, form, controls: [] };
      // Frames first, so the controls inside them stay on top and keep their taps.
      const order = state.controls
        .map((c, i) => i)
        .sort((a, b) => (state.controls[b].cls === 'group') - (state.controls[a].cls === 'group'));
      const elements = [];
      for (const i of order) elements[i] = create(state.controls[i]);
      for (const i of order) form.append(elements[i]);
      shown.controls = state.controls.map((c, i) => ({
        element: elements[i],
        cls: c.cls,
        id: c.id,
      }));
      overlay.hidden = false;
    }
    const size = page.dialogSize();
    shown.form.style.width = size.width + 'px';
    shown.form.style.height = size.height + 'px';
    shown.form.style.transform = 'scale(' + 1 / ratio() + ')';
    shown.form.style.fontSize = state.font + 'px';
    shown.font = state.font;
    state.controls.forEach((c, i) => update(shown.controls[i], c));
  };

  overlay.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      send({ type: 'cancel' });
    } else if (event.key === 'Enter' && event.target.tagName !== 'BUTTON') {
      const button = overlay.querySelector('button.default:not([disabled])');
      if (button) {
        event.preventDefault();
        send({ type: 'command', id: Number(button.dataset.control) });
      }
    }
  });
})(SolvennaPage);
