// The web build kept for playing offline and installable: a copy of the
// site is served, opened once, and its service worker keeps every file; the
// browser finds the page installable (manifest, icons, worker). With the
// server gone and the browser offline, a reload plays on, with its save.
// Then the site is built again as a new version: the page finds it and
// offers a reload, not while the bonus video plays but once it has ended,
// and the reload brings the new version, the save still there.
//   node offline_test.cjs SITE_DIR SHOTS_DIR CMAKE WEB_SOURCE_DIR
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const t = require('./support.cjs');

const [site, shots, cmake, webSource] = process.argv.slice(2);
const needs = t.requirements(site);
if (!cmake || !webSource) t.skip('usage: offline_test.cjs SITE_DIR SHOTS_DIR CMAKE WEB_SOURCE_DIR');

const versionOf = dir =>
    /const VERSION = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(dir, 'quarry-sw.js'), 'utf8'))[1];

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const scratch = t.scratch('quarry-offline-');
  const copy = path.join(scratch, 'site');
  fs.cpSync(site, copy, {recursive: true});
  let {server, port, url} = await t.serve(copy);
  const browser = await t.launch(needs, path.join(scratch, 'profile'));
  const consoleLines = [];
  try {
    const page = await t.phonePage(browser, consoleLines);
    const game = t.pageTools(page);
    const shot = async name => {
      await t.sleep(150);
      const file = path.join(shots, 'offline-' + name + '.png');
      await page.screenshot({path: file});
      const v = t.variety(t.decodePng(fs.readFileSync(file)));
      t.check(v.share > 0.015 && v.colours > 100, name + ': the game shows (' + v.colours + ' colours)');
    };

    await page.goto(url);
    await game.load();
    const firstVersion = versionOf(copy);
    await page.waitForFunction('navigator.serviceWorker.controller !== null', {timeout: 20000});
    const kept = await page.evaluate(async () => {
      const keys = await caches.keys();
      const files = keys.length ? (await (await caches.open(keys[0])).keys()).map(r => new URL(r.url).pathname) : [];
      return {keys, files};
    });
    t.check(
        kept.keys.length === 1 && kept.keys[0] === 'quarry-' + firstVersion,
        'the service worker keeps the site under this build\'s version (' + kept.keys.join(', ') + ')');
    const wanted = [
      '/index.html', '/quarry.js', '/quarry.wasm', '/quarry-sound.js', '/quarry-sound.wasm', '/quarry-page.js',
      '/manifest.webmanifest', '/icon-192.png', '/icon-512.png', '/icon-maskable-512.png'
    ];
    t.check(wanted.every(f => kept.files.includes(f)), 'every file of the site is kept (' + kept.files.length + ')');

    // Installable: chromium's own check of the manifest, its icons and the worker.
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    t.check(
        installabilityErrors.length === 0,
        'chromium finds the page installable' +
            (installabilityErrors.length ? ': ' + installabilityErrors.map(e => e.errorId).join(', ') : ''));
    const manifest = await cdp.send('Page.getAppManifest');
    const icons = JSON.parse(manifest.data).icons.map(i => i.sizes + ' ' + (i.purpose || 'any'));
    t.check(
        manifest.errors.length === 0 &&
            ['192x192 any', '512x512 any', '512x512 maskable'].every(i => icons.includes(i)),
        'its manifest has the icons of 192 and 512 and a maskable one (' + icons.join(', ') + ')');
    const maskable = t.decodePng(fs.readFileSync(path.join(copy, 'icon-maskable-512.png')));
    t.check(
        maskable.width === 512 && t.variety(maskable, 0, 4).colours > 1 && maskable.pixels[3] === 255,
        'the maskable icon is painted to its edges');

    await game.tap('LoadScene.OnClick');
    await game.eventually('scene', s => s === 'Game');
    await game.run('set MoneyScript.MoneyCount 1000000');
    await game.tap('Open.OpenShop');
    await game.eventually('count ShopMenuUI', v => v === '1');
    const level = Number(await game.value('get PickaxeLvL.LvL'));
    await game.tap('PickaxeLvL.ClickTheButton');
    const bought = Number(await game.eventually('get PickaxeLvL.LvL', v => Number(v) > level));
    t.check(bought > level, 'online, the shop buys a pickaxe level (' + bought + ')');
    await t.sleep(1100);  // the store commits at most once a second; a reload also commits on the way out

    // No network at all: the server has gone and the browser is offline.
    await t.stop(server);
    await page.setOfflineMode(true);
    await page.reload();
    await game.load();
    t.check(await game.value('scene') === 'Menu', 'offline, a reload opens the game');
    await game.tap('LoadScene.OnClick');
    await game.eventually('scene', s => s === 'Game');
    const levelOffline = Number(await game.value('get PickaxeLvL.LvL'));
    t.check(levelOffline === bought, 'and it plays on with its save (pickaxe level ' + levelOffline + ')');
    const hp = Number(await game.value('get HPBarShow.HP'));
    await game.run('set Spawner.RandomTimer -1000000000');
    await game.tap('DMG.ClickTheButton');
    t.check(
        Number(await game.eventually('get HPBarShow.HP', v => Number(v) < hp)) < hp, 'offline, the block takes taps');
    await shot('playing');
    await page.goto(url + '?developer');
    await game.load();
    t.check(await game.value('scene') === 'Menu', 'offline, the address with ?developer opens too');
    await page.goto(url.replace('index.html', ''));
    await game.load();
    t.check(await game.value('scene') === 'Menu', 'and so does the site\'s folder');

    // The site built again, with a change: a new version.
    await page.setOfflineMode(false);
    fs.appendFileSync(path.join(copy, 'quarry-page.js'), '\n// built again\n');
    execFileSync(cmake, [
      '-DSITE=' + copy, '-DTEMPLATE=' + path.join(webSource, 'page', 'quarry-sw.js'), '-P',
      path.join(webSource, 'site_version.cmake')
    ]);
    const secondVersion = versionOf(copy);
    t.check(
        secondVersion !== firstVersion,
        'a rebuilt site has a new version (' + firstVersion + ' to ' + secondVersion + ')');
    ({server, port, url} = await t.serve(copy, port));

    // The bonus video first: the update found meanwhile waits for its end.
    await game.tap('LoadScene.OnClick');
    await game.eventually('scene', s => s === 'Game');
    let ready = '';
    for (let i = 0; i < 20 && ready !== 'true'; ++i)
      ready = await game.eventually('interactable VideoButton', v => v === 'true');
    await game.tap('VideoButton');
    t.check(await game.eventually('where VideoClose', v => !v.startsWith('error')) !== '', 'the bonus video plays');
    // The page registers its worker after its first frame: asked before
    // then, there is nothing to update yet.
    await page.waitForFunction('window.quarry.serviceWorker', {timeout: 20000});
    await page.evaluate(() => window.quarry.serviceWorker.update());
    await page.waitForFunction('window.quarry.updateReady', {timeout: 20000});
    await t.sleep(300);
    t.check(
        await page.evaluate(() => document.getElementById('update').hidden),
        'a new version is found while the video plays, and its notice waits');
    await game.tap('VideoClose');
    await game.tap('VideoLeave');
    await page.waitForFunction('!document.getElementById("update").hidden', {timeout: 5000}).catch(() => {});
    t.check(
        !await page.evaluate(() => document.getElementById('update').hidden),
        'once the video ends, the notice offers a reload');
    const notice = await page.evaluate(() => {
      const r = document.getElementById('update').getBoundingClientRect();
      return {bottom: r.bottom, text: document.getElementById('update').textContent};
    });
    t.check(
        notice.text.includes('new version') && notice.bottom < 844 / 4,
        'a small notice at the top (' + notice.text + ')');
    await shot('update-notice');
    await Promise.all([page.waitForNavigation({timeout: 20000}), page.tap('#update-reload')]);
    await game.load();
    const after = await page.evaluate(async () => ({
                                        keys: await caches.keys(),
                                        page: await (await fetch('quarry-page.js')).text(),
                                      }));
    t.check(
        after.keys.length === 1 && after.keys[0] === 'quarry-' + secondVersion && after.page.includes('built again'),
        'the reload brings the new version, and the old one\'s files are gone (' + after.keys.join(', ') + ')');
    await game.tap('LoadScene.OnClick');
    await game.eventually('scene', s => s === 'Game');
    t.check(Number(await game.value('get PickaxeLvL.LvL')) === bought, 'with the save still there');
    t.check(!consoleLines.some(l => l.startsWith('pageerror')), 'no script errors in the page');
  } finally {
    await t.tearDown(browser, server, scratch);
  }
  t.finish(consoleLines);
}

t.run(main);
