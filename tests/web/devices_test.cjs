// The web build on screens of every shape: phones from 360 x 640 to 430 x
// 932, a tablet, a phone on its side and a desktop browser, each at its
// device pixel ratio and with the safe-area insets its notch, status bar and
// home indicator give (emulated). On each: the picture reaches every edge
// (no bars: the screenshot's edges are no flat fill, and no line of them is
// the old bars' colour), every label fits its box, no widget lies under an
// inset, the block takes a tap and the shop a purchase. On a phone, two
// fingers tapping the block are two taps, and neither a double tap nor a
// long press zooms or selects.
//   node devices_test.cjs SITE_DIR SHOTS_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const t = require('./support.cjs');

const [site, shots] = process.argv.slice(2);
const needs = t.requirements(site);

// The colour the bars around a 9:16 picture had, as the PNG's pixels read.
const kBars = ((34 << 24) | (27 << 16) | (23 << 8) | 255) >>> 0;

const devices = [
  {name: '360x640', width: 360, height: 640, ratio: 2, insets: {top: 24, right: 0, bottom: 0, left: 0}},
  {name: '375x667', width: 375, height: 667, ratio: 2, insets: {top: 20, right: 0, bottom: 0, left: 0}},
  {name: '390x844', width: 390, height: 844, ratio: 3, insets: {top: 47, right: 0, bottom: 34, left: 0}},
  {name: '412x915', width: 412, height: 915, ratio: 2.625, insets: {top: 32, right: 0, bottom: 24, left: 0}},
  {name: '430x932', width: 430, height: 932, ratio: 3, insets: {top: 59, right: 0, bottom: 34, left: 0}},
  {name: '768x1024', width: 768, height: 1024, ratio: 2, insets: {top: 24, right: 0, bottom: 20, left: 0}},
  {name: '844x390', width: 844, height: 390, ratio: 3, insets: {top: 0, right: 47, bottom: 21, left: 47}},
  {name: '1280x720', width: 1280, height: 720, ratio: 1, desktop: true, insets: {top: 0, right: 0, bottom: 0, left: 0}},
];

// The lines of a band along one edge of the picture, depth lines deep, each
// line the pixels across the picture.
function band(pic, edge, depth) {
  const lines = [];
  const across = edge === 'top' || edge === 'bottom' ? pic.width : pic.height;
  for (let d = 0; d < depth; ++d) {
    const line = [];
    for (let a = 0; a < across; ++a) {
      const x = edge === 'left' ? d : edge === 'right' ? pic.width - 1 - d : a;
      const y = edge === 'top' ? d : edge === 'bottom' ? pic.height - 1 - d : a;
      line.push(pic.pixels.readUInt32BE((y * pic.width + x) * 4));
    }
    lines.push(line);
  }
  return lines;
}

// Along every edge, the outer lines are no flat fill and none is a bar.
function edgesFilled(pic, what) {
  for (const edge of ['top', 'bottom', 'left', 'right']) {
    const depth = Math.max(4, Math.round(0.03 * (edge === 'top' || edge === 'bottom' ? pic.height : pic.width)));
    const lines = band(pic, edge, depth);
    const colours = new Set(lines.flat());
    const barLine = lines.some(line => line.every(c => c === kBars));
    t.check(
        colours.size > 2 && !barLine,
        what + ': the picture reaches the ' + edge + ' edge (' + colours.size + ' colours in its outer ' + depth +
            ' lines' + (barLine ? ', a line in the bars\' colour' : '') + ')');
  }
}

async function main() {
  const {server, url, profile, browser} = await t.setUp(needs, site, shots, 'quarry-devices-');
  const consoleLines = [];
  try {
    for (const device of devices) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('console', m => consoleLines.push(device.name + ' ' + m.type() + ': ' + m.text()));
      page.on('pageerror', e => consoleLines.push(device.name + ' pageerror: ' + e.message));
      await page.setViewport({
        width: device.width,
        height: device.height,
        deviceScaleFactor: device.ratio,
        isMobile: !device.desktop,
        hasTouch: !device.desktop
      });
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: device.insets});
      const game = t.pageTools(page);
      const tap = async target => {
        const [x, y] = await game.where(target);
        if (device.desktop) {
          await page.mouse.click(x, y);
        } else {
          await page.touchscreen.tap(x, y);
        }
        await t.sleep(60);
      };
      const what = device.name + '@' + device.ratio;
      await page.goto(url);
      await game.load();
      const insets = await page.evaluate(() => {
        const s = getComputedStyle(document.getElementById('safe-area'));
        return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(parseFloat);
      });
      const emulated = [device.insets.top, device.insets.right, device.insets.bottom, device.insets.left];
      t.check(
          insets.join(' ') === emulated.join(' '),
          what + ': the page reads the emulated safe-area insets (' + insets.join(' ') + ')');

      const screen = async step => {
        await t.sleep(150);
        const file = path.join(shots, device.name + '-' + step + '.png');
        await page.screenshot({path: file});
        const pic = t.decodePng(fs.readFileSync(file));
        t.check(
            pic.width === Math.round(device.width * device.ratio) &&
                pic.height === Math.round(device.height * device.ratio),
            what + ' ' + step + ': the screenshot is ' + pic.width + ' x ' + pic.height + ' device pixels');
        edgesFilled(pic, what + ' ' + step);
        // Every label drawn fits its box, whole; every widget lies in the
        // safe area.
        const drawn = await page.evaluate(() => {
          const names = [...new Set(window.quarry.run('objects').trim().split('\n').filter(n => n && n !== '.'))];
          const labels = [], widgets = [];
          for (const name of names) {
            try {
              const d = window.quarry.run('drawn ' + name).trim();
              if (d.startsWith('label ')) labels.push([name, d]);
            } catch (e) {
            }
            try {
              widgets.push([name, window.quarry.run('where ' + name).trim().split(' ').map(Number)]);
            } catch (e) {
            }
          }
          return {labels, widgets};
        });
        const misfits = drawn.labels.filter(([, d]) => {
          const [, w, , box] = d.split(' ').map(Number);
          return !(w <= box + 0.5) || d.includes('clipped');
        });
        t.check(
            drawn.labels.length > 2 && misfits.length === 0,
            what + ' ' + step + ': ' + drawn.labels.length + ' labels, each fits its box' +
                (misfits.length ? ' but ' + misfits.map(m => m.join(' ')).join('; ') : ''));
        const [top, right, bottom, left] = insets;
        const under = drawn.widgets.filter(
            ([, [x, y, w, h]]) => x - w / 2 < left - 0.5 || y - h / 2 < top - 0.5 ||
                x + w / 2 > device.width - right + 0.5 || y + h / 2 > device.height - bottom + 0.5);
        t.check(
            drawn.widgets.length > 3 && under.length === 0,
            what + ' ' + step + ': ' + drawn.widgets.length + ' widgets, none under an inset' +
                (under.length ? ' but ' + under.map(u => u[0] + ' ' + u[1].join(' ')).join('; ') : ''));
      };

      await screen('menu');
      await tap('LoadScene.OnClick');
      t.check(await game.eventually('scene', s => s === 'Game') === 'Game', what + ': Play starts the game');
      // The bonus target may pop up over the block; it is kept away here.
      await game.run('set Spawner.RandomTimer -1000000000');
      if (Number(await game.value('count BonusPref')) > 0) {
        await tap('BonusDMG.OnClick');
        await game.eventually('count BonusPref', v => Number(v) === 0);
      }
      await screen('game');
      const hp = Number(await game.value('get HPBarShow.HP'));
      await tap('DMG.ClickTheButton');
      const hpAfter = Number(await game.eventually('get HPBarShow.HP', v => Number(v) < hp));
      t.check(hpAfter < hp, what + ': a tap on the block lowers its hit points (' + hp + ' to ' + hpAfter + ')');
      await game.run('set MoneyScript.MoneyCount 1000000');
      await tap('Open.OpenShop');
      t.check(await game.eventually('count ShopMenuUI', v => v === '1') === '1', what + ': the Shop opens');
      await screen('shop');
      const level = Number(await game.value('get PickaxeLvL.LvL'));
      await tap('PickaxeLvL.ClickTheButton');
      const bought = Number(await game.eventually('get PickaxeLvL.LvL', v => Number(v) > level));
      t.check(bought > level, what + ': the shop buys a pickaxe level (' + level + ' to ' + bought + ')');
      await tap('ShopPanelClose');
      t.check(await game.eventually('count ShopMenuUI', v => v === '0') === '0', what + ': its X closes the shop');

      if (device.name === '390x844') {
        // Two fingers on the block at once: two taps, each with its sound.
        await game.run('sounds');
        const [bx, by] = await game.where('DMG.ClickTheButton');
        await cdp.send(
            'Input.dispatchTouchEvent',
            {type: 'touchStart', touchPoints: [{x: bx - 40, y: by, id: 1}, {x: bx + 40, y: by, id: 2}]});
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        let taps = 0;
        for (let i = 0; i < 40 && taps < 2; ++i, await t.sleep(50))
          taps += (await game.value('sounds')).split('\n').filter(l => l && l !== '.' && !l.startsWith('music')).length;
        t.check(taps === 2, what + ': two fingers tapping the block are ' + taps + ' taps');
        // A double tap and a long press neither zoom the page nor select.
        await page.touchscreen.tap(bx, by - 300);
        await page.touchscreen.tap(bx, by - 300);
        await page.touchscreen.touchStart(bx, by - 300);
        await t.sleep(900);
        await page.touchscreen.touchEnd();
        await t.sleep(200);
        const seen = await page.evaluate(() => {
          const html = getComputedStyle(document.documentElement);
          const canvas = getComputedStyle(document.getElementById('canvas'));
          return {
            scale: window.visualViewport ? window.visualViewport.scale : 1,
            selected: String(window.getSelection()),
            touch: html.touchAction + ' ' + canvas.touchAction,
            select: getComputedStyle(document.body).userSelect,
            overscroll: html.overscrollBehaviorY,
          };
        });
        t.check(
            seen.scale === 1 && seen.touch === 'none none',
            what + ': a double tap does not zoom (scale ' + seen.scale + ', touch-action ' + seen.touch + ')');
        t.check(seen.selected === '' && seen.select === 'none', what + ': a long press selects nothing');
        t.check(
            seen.overscroll === 'none', what + ': no pull-to-refresh (overscroll-behavior ' + seen.overscroll + ')');
      }
      await context.close();
    }
    t.check(!consoleLines.some(l => l.includes('pageerror')), 'no script errors in the pages');
  } finally {
    await t.tearDown(browser, server, profile);
  }
  t.finish(consoleLines);
}

t.run(main);
