// The web build in a real browser: headless chromium, driven by puppeteer-core,
// plays the built page served on localhost as a phone would (390 x 844 at
// device pixel ratio 3, touch). Each step is checked through the page's script
// language and a screenshot (far from a flat fill, changed by the step), and
// the costs are measured: download size, frame time, allocations (the first
// frame's time has a test of its own, start_test.cjs).
//   node browser_test.cjs SITE_DIR SHOTS_DIR [QUARRY_HEADLESS]
// With the script driver given, a save exported from the page is read by it.
// Exits 77 (skipped) with the reason when the page, chromium or puppeteer-core
// is missing; in continuous integration (CI set in the environment, as CI
// services and .ci/run set it) that fails instead.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const t = require('./support.cjs');
const {decodePng, variety, changed, check, sleep} = t;

const [site, shots, headless] = process.argv.slice(2);
const needs = t.requirements(site);

async function main() {
  const {server, url, profile, browser} = await t.setUp(needs, site, shots, 'quarry-chromium-');
  const consoleLines = [];
  try {
    const page = await t.phonePage(browser, consoleLines);
    const run = lines => page.evaluate(l => window.quarry.run(l), lines);
    const value = async query => (await run(query)).trim();
    const load = async () => {
      await page.waitForFunction(
          'window.quarry && window.quarry.ready && window.quarryFirstFrameMs !== undefined', {timeout: 20000});
    };
    let last = null;
    const shot = async (name, minChange) => {
      await sleep(150);  // a few animation frames show the step
      const file = path.join(shots, name + '.png');
      await page.screenshot({path: file});
      const pic = decodePng(fs.readFileSync(file));
      const v = variety(pic);
      check(pic.width === 1170 && pic.height === 2532, name + ': the screenshot is 1170 x 2532 device pixels');
      check(
          v.share > 0.015 && v.colours > 100,
          name + ': far from a flat fill (' + (100 * v.share).toFixed(1) + ' % off the commonest colour, ' + v.colours +
              ' colours)');
      if (last && minChange !== undefined) {
        const c = changed(last, pic);
        check(c > minChange, name + ': the step changed ' + (100 * c).toFixed(2) + ' % of the picture');
      }
      last = pic;
    };
    // A query's answer once it satisfies ok, or the last one after 3 s: input
    // reaches the game with the next animation frame, which a busy machine
    // may make late.
    const eventually = async (query, ok) => {
      let answer = await value(query);
      for (let i = 0; i < 60 && !ok(answer); ++i) {
        await sleep(50);
        answer = await value(query);
      }
      return answer;
    };
    const tap = async target => {
      const [x, y] = (await value('where ' + target)).split(' ').map(Number);
      await page.touchscreen.tap(x, y);
      await sleep(60);
    };

    // A phone's vibration, recorded: the page asks for navigator.vibrate as it
    // starts.
    await page.evaluateOnNewDocument(() => {
      window.quarryPulses = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value: ms => (window.quarryPulses.push(ms), true),
      });
    });
    await page.goto(url);
    await load();
    check(await value('scene') === 'Menu', 'the menu appears');
    let clips = 0;
    for (let i = 0; i < 100 && clips < 8; ++i, await sleep(50))
      clips = (await page.evaluate(() => window.quarry.stats())).clipsMade;
    check(clips === 8, clips + ' of the 8 sound clips made, the music by the sound worker');
    await shot('1-menu');

    await tap('LoadScene.OnClick');
    check(await eventually('scene', s => s === 'Game') === 'Game', 'Play starts the game');
    await shot('2-game', 0.3);

    // The bonus target pops up anywhere around the block, over it now and
    // then, and a tap on it before any tap on the block does no damage: keep
    // it away while the checks below tap the block.
    await run('set Spawner.RandomTimer -1000000000');
    if (Number(await value('count BonusPref')) > 0) {
      await tap('BonusDMG.OnClick');
      await eventually('count BonusPref', v => Number(v) === 0);
    }
    const hp = Number(await value('get HPBarShow.HP'));
    await tap('DMG.ClickTheButton');
    const hpAfter = Number(await eventually('get HPBarShow.HP', v => Number(v) < hp));
    check(hpAfter < hp, 'a tap lowers the hit points (' + hp + ' to ' + hpAfter + ')');
    // The bar under them shows what is left of the block's start, and the
    // damage floats up in outlined figures.
    const barLeft = async () => Number((await value('drawn HitPointsBar')).split(' ')[1]);
    let left = await barLeft();
    for (let i = 0; i < 20 && Math.abs(left - hpAfter / hp) > 0.005; ++i, await sleep(50)) left = await barLeft();
    check(
        Math.abs(left - hpAfter / hp) <= 0.005 && left < 1,
        'the hit-point bar shows ' + left.toFixed(3) + ' of the block left (' + hpAfter + ' of ' + hp + ')');
    // A tap in the last fifth of each idle-damage second shows no number.
    let floating = '';
    for (let i = 0; i < 10 && !floating; ++i) {
      floating = await value('drawn DMGHits').catch(() => '');
      if (!floating) await tap('DMG.ClickTheButton');
    }
    check(/^label .* outlined/.test(floating), 'a tap\'s damage is drawn outlined (' + floating + ')');
    await shot('3-tap', 0.0005);
    const resources = async () => {
      const r = await run('get CounterR.WoodCount\nget CounterR.BricksCount\nget CounterR.SteelCount');
      return r.trim().split('\n').map(Number).reduce((a, b) => a + b, 0);
    };
    const before = await resources();
    for (let i = 0; i < 200 && Number(await value('get Spawner.KillCount')) === 0; ++i) await tap('DMG.ClickTheButton');
    check(Number(await eventually('get Spawner.KillCount', v => Number(v) >= 1)) >= 1, 'taps break a block');
    check(await resources() > before, 'breaking it raises the resource counters');
    await shot('4-broken');

    // The longest money there is keeps to the top bar: its label shrinks, and
    // what still does not fit ends in an ellipsis.
    const drawnLabel = async name => {
      const [kind, w, h, box, size] = (await value('drawn ' + name)).split(' ');
      return {kind, w: Number(w), h: Number(h), box: Number(box), size: Number(size)};
    };
    const moneyBefore = await drawnLabel('MoneyLabel');
    await run('set MoneyScript.MoneyCount 3.4e38');
    const longest = await eventually('label MoneyLabel', v => v.length > 20);
    const moneyLong = await drawnLabel('MoneyLabel');
    check(
        moneyLong.kind === 'label' && moneyLong.w > 0 && moneyLong.w <= moneyLong.box + 0.05 &&
            moneyLong.size < moneyBefore.size,
        'money ' + longest + ' is drawn ' + moneyLong.w + ' wide in its box of ' + moneyLong.box + ', at ' +
            moneyLong.size + ' px instead of ' + moneyBefore.size + ' (' + (await value('drawn MoneyLabel')) + ')');
    await shot('4b-longest', 0.0005);

    // Keys press buttons: S sells, 1 opens the shop and closes it again. The
    // developer keys are not a player's: they change nothing.
    await run('set CounterR.WoodCount 100\nset MoneyScript.MoneyCount 0');
    await page.keyboard.press('s');
    const sold = Number(await eventually('get MoneyScript.MoneyCount', v => Number(v) > 0));
    check(sold > 0 && Number(await value('get CounterR.WoodCount')) === 0, 'S sells the resources (for ' + sold + ')');
    await page.keyboard.press('1');
    check(await eventually('count ShopMenuUI', v => v === '1') === '1', 'the key 1 opens the shop');
    await page.keyboard.press('1');
    check(await eventually('count ShopMenuUI', v => v === '0') === '0', 'and closes it again');
    const figures = 'get MoneyScript.MoneyCount\nget PickaxeLvL.LvL\nget Spawner.LevelLvL\nget PickaxeIMG.AdPoints';
    const figuresBefore = await run(figures);
    for (const key of ['k', 'm', 'l', 'a']) await page.keyboard.press(key);
    await sleep(200);
    check(await run(figures) === figuresBefore, 'the developer keys K, M, L, A change nothing for a player');

    // Money for a pickaxe level (26.04) and not for the rest: those look so.
    await run('set MoneyScript.MoneyCount 40');
    await tap('Open.OpenShop');
    check(await eventually('count ShopMenuUI', v => v === '1') === '1', 'the Shop button opens the shop');
    const paid = await value('color PickaxeBuy'), unpaid = await value('color AutoClickerBuy');
    check(paid !== unpaid, 'a price that cannot be paid looks dimmed (' + unpaid + ' against ' + paid + ')');
    await shot('5-shop', 0.3);
    const level = Number(await value('get PickaxeLvL.LvL'));
    await tap('PickaxeLvL.ClickTheButton');
    const bought = Number(await eventually('get PickaxeLvL.LvL', v => Number(v) > level));
    check(bought > level, 'the shop buys a pickaxe level (' + level + ' to ' + bought + ')');
    const figure = await eventually('label PickaxeFigure', v => v.includes('\u2192'));
    check(figure === '1.00 \u2192 1.25', 'and shows the power before and after (' + figure + ')');
    await shot('6-bought', 0.0005);

    // Press and hold: the upgrade's details show; slid off before the release,
    // the press buys nothing.
    const [bx, by] = (await value('where PickaxeLvL.ClickTheButton')).split(' ').map(Number);
    await page.touchscreen.touchStart(bx, by);
    check(
        await eventually('active PickaxeBuyDetails', v => v === 'true') === 'true',
        'holding the buy button shows its details');
    await shot('6b-held', 0.01);
    await page.touchscreen.touchMove(bx, by + 250);
    await page.touchscreen.touchEnd();
    await sleep(100);
    check(Number(await value('get PickaxeLvL.LvL')) === bought, 'and a press slid off its button buys nothing');

    await page.keyboard.press('Escape');
    check(await eventually('count ShopMenuUI', v => v === '0') === '0', 'the back key (Escape) closes the shop');
    await shot('7-closed', 0.3);
    await tap('Open.OpenShop');
    await eventually('count ShopMenuUI', v => v === '1');
    await page.evaluate(() => history.back());
    check(await eventually('count ShopMenuUI', v => v === '0') === '0', 'the browser\'s back gesture closes the shop');

    // What the mining screen tells: the counter toward the boss, a toast and
    // a badge, the bonus multiplier, a lost boss, the rebuild dialog's list.
    const [kills, need] = (await run('get Spawner.KillCount\nget Spawner.NeedKill')).trim().split('\n');
    const counted = await eventually('label BossCounter', v => v === kills + ' / ' + need);
    check(counted === kills + ' / ' + need, 'the counter toward the boss reads the spawner\'s ' + counted);
    await run('set AchievementsCounter.TreesCounter 11\nset PickaxeIMG.AdPoints 3');
    const toast = await eventually('label NoticeText', v => v.startsWith('New skin'));
    check(toast === 'New skin unlocked: Pickaxe 1', 'a skin unlocked shows a toast (' + toast + ')');
    check(await eventually('active SkinsButtonBadge', v => v === 'true') === 'true', 'and a badge on Skins');
    await shot('7b-toast-badge', 0.0005);
    await run('set DMG.DMGBonuss 1.3\nset DMG.timer 299.5');
    const multiplier = await eventually('label BonusMultiplier', v => v !== '');
    check(multiplier === 'x1.3 damage', 'the bonus countdown is labelled ' + multiplier);
    await shot('7c-bonus', 0.0005);
    await run('set DMG.DMGBonuss 1\nset DMG.timer -1\nset Spawner.KillCount ' + need);
    await eventually('count Boss', v => v === '1');
    await run('set Spawner.Bosstimer 0.05');
    check(await eventually('active TimesUp', v => v === 'true') === 'true', 'a boss whose time runs out says so');
    await shot('7d-times-up', 0.0005);
    await tap('Open.OpenRebuild');
    await tap('RebuildNew.ButtonOpen');
    check(await eventually('active RebuildDialog', v => v === 'true') === 'true', 'the rebuild dialog opens');
    check((await value('label RebuildDialogList')).startsWith('Resets: money'), 'and says what a rebuild resets');
    await shot('7e-rebuild-dialog', 0.01);
    await tap('RebuildNew.ButtonClose');
    await tap('RebuildPanelClose');
    check(await eventually('active RebuildPanel', v => v === 'false') === 'false', 'the rebuild panel closes');

    // Typing into the code panel's field, through the page's hidden text box.
    await tap('OpenCode.Button');
    await tap('CodeInput');
    await page.keyboard.type('abc');
    check(await eventually('label CodeInputText', v => v === 'abc') === 'abc', 'a tapped field takes the typing');
    await page.keyboard.press('Backspace');
    check(await eventually('label CodeInputText', v => v === 'ab') === 'ab', 'and Backspace takes a letter back');
    await page.keyboard.press('Enter');
    await tap('OpenCode.NoButton');
    check(await eventually('get Open.LoadUI', v => v === 'false') === 'false', 'the code panel closes');

    // The settings panel behind the gear: a notation, the volumes on Web
    // Audio's gain nodes, vibration on a level-up, and the How to play page.
    await tap('Settings.Toggle');
    check(await eventually('active Settings', v => v === 'true') === 'true', 'the gear opens the settings panel');
    await shot('11-settings', 0.3);
    await run('set MoneyScript.MoneyCount 48250');
    await tap('Settings.NotationScientific');
    check(
        await eventually('setting notation', v => v === 'scientific') === 'scientific' &&
            await eventually('label MoneyLabel', v => v === '4.83e4') === '4.83e4',
        'a tap picks scientific notation, and money reads ' + (await value('label MoneyLabel')));
    await tap('Settings.MusicDown');
    await tap('Settings.MusicDown');
    await tap('Settings.SoundDown');
    const gains = async () => page.evaluate(
        () => window.quarryGains ?
            window.quarryGains.music.gain.value.toFixed(2) + ' ' + window.quarryGains.sound.gain.value.toFixed(2) :
            'none');
    let heard = await gains();
    for (let i = 0; i < 60 && heard !== '0.80 0.90'; ++i, await sleep(50)) heard = await gains();
    check(heard === '0.80 0.90', 'the volumes 80 % and 90 % reach the gain nodes (' + heard + ')');
    await tap('Settings.Vibration');
    check(await eventually('setting vibration', v => v === 'on') === 'on', 'vibration switched on');
    await run('set Spawner.LevelLvL ' + (Number(await value('get Spawner.LevelLvL')) + 1));
    let pulses = '';
    for (let i = 0; i < 60 && !pulses; ++i, await sleep(50))
      pulses = (await page.evaluate(() => window.quarryPulses)).join(' ');
    check(pulses === '40', 'a level-up gives one short pulse of navigator.vibrate (' + pulses + ')');
    await tap('SettingsHowToPlay.Open');
    check(await eventually('active HowToPlayPage', v => v === 'true') === 'true', 'the panel opens How to play');
    await shot('12-how-to-play', 0.05);
    await page.keyboard.press('Escape');
    check(
        await eventually('active Settings', v => v === 'false') === 'false' &&
            await value('active HowToPlayPage') === 'false' && await value('scene') === 'Game',
        'the back key closes the page and the panel, on the mining screen');

    // The game's own bonus video plays on the canvas over the paused game; closed
    // early and left, it ends as skipped.
    check(await eventually('interactable VideoButton', v => v === 'true') === 'true', 'a bonus video becomes ready');
    await run('log');
    await tap('VideoButton');
    const clipShown = async () => {
      for (let i = 0; i < 60; ++i) {
        try {
          await value('where VideoClose');
          return true;
        } catch (e) {
          await sleep(50);
        }
      }
      return false;
    };
    check(await clipShown(), 'the video button plays the bonus video');
    await shot('9-video', 0.3);
    await tap('VideoClose');
    await tap('VideoLeave');
    let logged = '';
    await eventually('log', v => (logged += v).includes('warning:'));
    const warning = logged.split('\n').find(l => l.startsWith('warning:')) || '';
    check(warning !== '', 'closed early and left, the video ends skipped (' + warning + ')');
    await shot('10-after-video', 0.3);

    // The statistics, from the information dialog: the whole game's figures,
    // then this run's with the level over it, drawn on the canvas.
    for (const level of [2, 3, 5]) {
      await run('set Spawner.LevelLvL ' + level);
      await sleep(400);
    }
    await tap('OpenInfo.ButtonOpen');
    await eventually('active OpenInfo.AskButton', v => v === 'true');
    await tap('Statistics.Toggle');
    check(
        await eventually('active Statistics.This', v => v === 'true') === 'true',
        'the information dialog\'s Statistics button opens the statistics');
    const taps = await value('stat taps');
    check(
        Number(taps) > 0 && await value('label StatsLifetimeValue1') === taps,
        'they show the taps counted (' + taps + ')');
    await shot('11-statistics', 0.3);
    await tap('Statistics.ShowRun');
    check(await eventually('active Statistics.Run', v => v === 'true') === 'true', 'the run\'s page shows');
    check(await value('active StatsLevelMark4') === 'true', 'its chart has a point for each level and one for now');
    await shot('12-statistics-run', 0.01);
    await page.keyboard.press('Escape');
    check(
        await eventually('active Statistics.This', v => v === 'false') === 'false' &&
            await value('active OpenInfo.AskButton') === 'false',
        'the back key closes the statistics and the dialog under them');

    // The steady mining screen: no allocations in the wasm heap, and the
    // frame's cost.
    await sleep(1500);
    const {allocations: a0, labelsMade: labels0} = await page.evaluate(() => window.quarry.stats());
    await page.evaluate(() => window.quarry.resetStats());
    const m0 = await page.metrics();
    await sleep(2000);
    const stats = await page.evaluate(() => window.quarry.stats());
    const m1 = await page.metrics();
    // A still picture wakes the page four to fifteen times a second to play
    // the steps due, a changing one in every animation frame.
    check(stats.frames >= 7, stats.frames + ' frames played in 2 s');
    check(stats.allocations - a0 === 0, (stats.allocations - a0) + ' heap allocations in those steady frames');
    check(stats.labelsMade === labels0, (stats.labelsMade - labels0) + ' label pictures made again in them');
    console.log(
        'measure: CPU per frame in the page (C++ step and draw calls, performance.now): mean ' +
        (stats.frameMs / stats.frames).toFixed(2) + ' ms, longest ' + stats.longestFrameMs.toFixed(2) + ' ms');
    console.log(
        'measure: main-thread busy time per frame (chromium\'s TaskDuration, canvas drawing included): ' +
        (1000 * (m1.TaskDuration - m0.TaskDuration) / stats.frames).toFixed(2) + ' ms');

    // The mining screen at work: an auto-clicker hits the block five times a
    // second, so a floating number is always rising and the canvas changes
    // in every frame, a few boxes of it.
    const perS = await value('get AutoClicker.PerS');
    await run('set AutoClicker.PerS 5\nset Spawner.RandomTimer -1000000000');
    await sleep(1200);
    await page.evaluate(() => window.quarry.resetStats());
    const w0 = await page.metrics();
    await sleep(3000);
    const w1 = await page.metrics();
    const work = await page.evaluate(() => window.quarry.stats());
    console.log(
        'measure: the mining screen at work, 390 x 844 at ratio 3: main-thread time per frame ' +
        (1000 * (w1.TaskDuration - w0.TaskDuration) / work.frames).toFixed(2) +
        ' ms (chromium\'s TaskDuration), of it the game\'s step and drawing calls ' +
        (work.frameMs / work.frames).toFixed(2) + ' ms (performance.now), ' + work.frames + ' frames in 3 s');
    await run('set AutoClicker.PerS ' + perS);

    // The page left alone on the mining screen: a new game's screen, where
    // nothing moves. Its share of a core, from the page's own clock and from
    // the renderer main thread's tasks in chromium's trace, once it has
    // stood still long enough to wake only four times a second.
    await run('set DMG.timer -1\nset Spawner.RandomTimer -1000000000\nset HPBarShow.HP 1000000');
    await sleep(4500);
    await page.evaluate(() => window.quarry.resetStats());
    const i0 = await page.metrics();
    await page.tracing.start({categories: ['toplevel', 'disabled-by-default-devtools.timeline']});
    const idleStart = Date.now();
    await sleep(5000);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
    const idleSeconds = (Date.now() - idleStart) / 1000;
    const i1 = await page.metrics();
    const idle = await page.evaluate(() => window.quarry.stats());
    const threads = new Map();
    for (const e of trace.traceEvents)
      if (e.ph === 'M' && e.name === 'thread_name') threads.set(e.pid + ':' + e.tid, e.args.name);
    let busyUs = 0;
    for (const e of trace.traceEvents)
      if (e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask' && e.dur &&
          threads.get(e.pid + ':' + e.tid) === 'CrRendererMain')
        busyUs += e.dur;
    console.log(
        'measure: the page left alone on the mining screen: ' +
        (100 * (i1.TaskDuration - i0.TaskDuration) / idleSeconds).toFixed(2) +
        ' % of a core (chromium\'s TaskDuration), ' + (100 * busyUs / 1e6 / idleSeconds).toFixed(2) +
        ' % (the renderer main thread\'s tasks in the trace), of it ' +
        (100 * idle.frameMs / 1000 / idleSeconds).toFixed(2) + ' % in the game\'s frames (performance.now), ' +
        idle.frames + ' frames in ' + idleSeconds.toFixed(1) + ' s');

    // A hidden page stops its loop; back again, the time away is not played
    // as one long frame (the damage timer runs down by the frame's time).
    const visibility = hidden => page.evaluate(h => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => h ? 'hidden' : 'visible'});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const timer = Number(await value('get DMG.timer'));
    await visibility(true);
    const framesHidden = (await page.evaluate(() => window.quarry.stats())).frames;
    await sleep(1500);
    check((await page.evaluate(() => window.quarry.stats())).frames === framesHidden, 'a hidden page draws no frames');
    await visibility(false);
    await sleep(200);
    const ranDown = timer - Number(await value('get DMG.timer'));
    check(ranDown > 0 && ranDown < 0.9, 'back on screen the game goes on, not ' + ranDown.toFixed(2) + ' s ahead');

    // With progress while away on, a page hidden for two hours (its clock
    // moved on meanwhile) credits them on return: the report shows over the
    // mining screen, and a tap closes it.
    await run('setting away on\nset AutoClicker.PerS 300');
    await sleep(100);  // a frame sees the game, and keeps the moment
    const treesBefore = Number(await value('get AchievementsCounter.TreesCounter'));
    await visibility(true);
    await page.evaluate(() => {
      window.quarryRealNow = Date.now;
      Date.now = () => window.quarryRealNow.call(Date) + 2 * 3600 * 1000;
    });
    await visibility(false);
    const report = await eventually('report', r => r.startsWith('Away for'));
    check(report.startsWith('Away for 2 h'), 'two hours hidden are credited on return: ' + report.split('\n')[0]);
    check(
        Number(await value('get AchievementsCounter.TreesCounter')) > treesBefore,
        'the blocks the auto-clicker broke meanwhile are counted');
    check(await value('active AwayReport') === 'true', 'and the report shows');
    await shot('7b-away-report', 0.02);
    await tap('AwayDialog.Close');
    check(await eventually('active AwayReport', a => a === 'false') === 'false', 'a tap closes the report');
    await run('setting away off\nset AutoClicker.PerS 1');
    await sleep(100);

    await sleep(1100);  // the store commits at most once a second; a reload also commits on pagehide
    await page.goto(url + '?developer');
    await load();
    await tap('LoadScene.OnClick');
    await eventually('scene', s => s === 'Game');
    check(
        Number(await value('get PickaxeLvL.LvL')) === bought, 'a reload keeps the save (pickaxe level ' + bought + ')');
    check(await value('setting notation') === 'scientific', 'and the settings, under their own key');
    await shot('8-reloaded');
    const money = Number(await value('get MoneyScript.MoneyCount'));
    await page.keyboard.press('m');
    const richer = Number(await eventually('get MoneyScript.MoneyCount', v => Number(v) > money));
    check(
        Math.abs(richer - money - 1e9) < 1e3, 'with ?developer in the address, M adds ' + (richer - money) + ' money');

    // The save's text moves to the desktop's save file as it is.
    const saved = await page.evaluate(() => window.quarry.exportSave());
    check(saved.startsWith('quarry-save 2\n') && saved.includes('PickaxeLvL'), 'the save exports as text');
    if (headless) {
      const file = path.join(profile, 'save.txt');
      fs.writeFileSync(file, saved);
      const out = execFileSync(headless, ['--store', file], {input: 'load Game\nframes 2\nget PickaxeLvL.LvL\n'});
      check(
          Number(String(out).trim()) === bought,
          'and the script driver plays on from it (pickaxe level ' + String(out).trim() + ')');
    }

    // Each commit keeps the save it replaces, as the desktop's store does: one
    // commit in one go of the page's script, with no frame between.
    const [was, now] = await page.evaluate(() => {
      const keys = ['quarry-save', 'quarry-save.1', 'quarry-save.2', 'quarry-save.hour-next', 'quarry-save.times'];
      const read = () => keys.map(k => localStorage.getItem(k));
      const then = read();
      window.quarry.run('set Spawner.LevelLvL 31\nframes 1');
      Module._quarry_flush();
      return [then, read()];
    });
    check(
        was.every(v => v !== null) && now[1] === was[0] && now[2] === was[1] &&
            now[0].includes('\nint LevelLvl 31\n') && now[4] !== was[4],
        'a commit keeps the save it replaces as the first backup, the first as the second');

    // A damaged stored save is kept aside and reported, and its newest whole
    // backup loaded; the game still plays. Written from another page of the
    // site, once the game has gone and committed its own save on the way out.
    await page.goto(url.replace('index.html', 'manifest.webmanifest'));
    const newest = await page.evaluate(() => localStorage.getItem('quarry-save.1'));
    await page.evaluate(() => localStorage.setItem('quarry-save', 'quarry-save 1\nint Broken\n'));
    consoleLines.length = 0;
    await page.goto(url);
    await load();
    const keys = await page.evaluate(() => Object.keys(localStorage));
    check(keys.some(k => k.startsWith('quarry-save.bad-')), 'a damaged save is kept aside (' + keys.join(', ') + ')');
    check(consoleLines.some(l => l.includes('could not be read in full')), 'and reported in the console');
    check(await value('scene') === 'Menu', 'and the game still starts');
    const toldBackup = await value('frames 1\nnotices');
    check(
        /^warning: Your saved game was damaged, so its backup of \S+ \S+ was loaded\. A copy of the damaged one was kept in this browser\.$/m
            .test(toldBackup),
        'with a notice that its newest whole backup was loaded (' + toldBackup + ')');
    check(
        await value('load Game\nframes 1\nget Spawner.LevelLvL') === /int LevelLvl (\d+)/.exec(newest)[1],
        'which is the game that plays');
    const refused = await page.evaluate(() => {
      try {
        window.quarry.importSave('quarry-save 1\nint Broken\n');
        return '';
      } catch (e) {
        return e.message;
      }
    });
    check(
        refused === 'This save is damaged: line 2 cannot be read.',
        'a damaged save is refused on import (' + refused + ')');
    await run('load Menu\nframes 1');
    await page.evaluate(text => window.quarry.importSave(text), saved);
    await tap('LoadScene.OnClick');
    await eventually('scene', s => s === 'Game');
    check(Number(await value('get PickaxeLvL.LvL')) === bought, 'an imported save plays on');

    // The Saves panel, opened from the settings panel. The script
    // driver's save comes to the page by file and by paste; the page's comes
    // back by its download, every key with it.
    const openSaves = async () => {
      await tap('Settings.Toggle');
      await tap('SavesPanel.Toggle');
      await eventually('active SavesPanel', v => v === 'true');
    };
    await openSaves();
    check(
        await value('active SavesOpenFile') === 'true' && await value('active SavesDropHint') === 'false',
        'the panel has a file picker here');
    const persisted = await page.evaluate(() => navigator.storage.persisted());
    const note = await value('label SavesNote');
    check(
        persisted ? note === '' : note.startsWith('This browser may clear your save'),
        'the storage is ' + (persisted ? '' : 'not ') + 'persistent, and the panel says ' + (note || 'nothing'));
    await shot('11-saves', 0.1);
    if (headless) {
      const carried = path.join(profile, 'carried.txt');
      execFileSync(headless, ['--store', path.join(profile, 'desktop.txt')], {
        input: 'load Game\nframes 2\nset Spawner.LevelLvL 44\nframes 1\npref StatsTaps int 77\nexport ' + carried + '\n'
      });
      const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}), tap('SavesPanel.OpenFile')]);
      await chooser.accept([carried]);
      const title = await eventually('label SavesPreviewTitle', v => v === 'Import this save?');
      const previewText = await value('label SavesPreviewText');
      check(
          title === 'Import this save?' && previewText.startsWith('Level 44, money ') &&
              previewText.endsWith('Replace your current game? It will be kept as a backup.'),
          'a file picked shows its preview (' + previewText.replace(/\n/g, ' / ') + ')');
      await shot('12-saves-preview', 0.01);
      check(await value('get Spawner.LevelLvL') !== '44', 'and changes nothing yet');
      await tap('SavesPanel.Replace');
      check(
          await eventually('get Spawner.LevelLvL', v => v === '44') === '44' &&
              (await run('prefs')).includes('\nStatsTaps int 77\n'),
          'a save from the desktop plays on in the page, with the keys the game does not know');

      // Pasted: an empty box is refused with its sentence; the desktop's text
      // with CRLF line ends, as another system's paste leaves them, is taken.
      await openSaves();
      const paste = async text => {
        await tap('SavesPanel.Paste');
        await page.waitForSelector('#quarry-paste-text', {visible: true});
        await page.$eval('#quarry-paste-text', (box, t) => {
          box.value = t;
        }, text);
        await page.click('#quarry-paste-ok');
      };
      await paste('');
      const empty = await eventually('label SavesPreviewText', v => v.startsWith('There is'));
      check(
          empty === 'There is nothing to import: the pasted text is empty.' &&
              await value('active SavesReplace') === 'false',
          'an empty paste is refused with its sentence (' + empty + ')');
      await tap('SavesPanel.Cancel');
      execFileSync(
          headless, ['--store', path.join(profile, 'desktop.txt')],
          {input: 'load Game\nframes 1\nset Spawner.LevelLvL 55\nframes 1\nexport ' + carried + '\n'});
      await paste(fs.readFileSync(carried, 'utf8').replace(/\n/g, '\r\n'));
      check(
          await eventually('label SavesPreviewTitle', v => v === 'Import this save?') === 'Import this save?',
          'a pasted save shows its preview');
      await tap('SavesPanel.Replace');
      check(await eventually('get Spawner.LevelLvL', v => v === '55') === '55', 'and replaces the game');
      const undo = await value('backups');
      // The page commits once a second, so the replaced game is the first
      // backup or, a commit later, the second.
      check(
          /^\d quarry-save\.[12] .* level 44 /m.test(undo),
          'the game it replaced is kept as a backup (' + undo.split('\n').find(l => l.includes(' level 44 ')) + ')');

      // The page's export is a download the script driver imports.
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quarry-downloads-'));
      const cdp = await page.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
      await browser.defaultBrowserContext().overridePermissions(
          new URL(url).origin, ['clipboard-read', 'clipboard-write']);
      await run('set Spawner.LevelLvL 66\nframes 1');
      await openSaves();
      await tap('SavesPanel.Export');
      let got = [];
      for (let i = 0; i < 100 && !got.length; ++i, await sleep(50))
        got = fs.readdirSync(downloads).filter(f => f.endsWith('.txt'));
      const told = await value('label SavesMessage');
      check(
          got.length === 1 && /^quarry-save-\d{8}-\d{6}\.txt$/.test(got[0]) &&
              told === 'Your game was downloaded as ' + got[0] + ', and its text copied to the clipboard.',
          'Export downloads ' + (got[0] || 'nothing') + ' (' + told + ')');
      if (got.length === 1) {
        const back = String(execFileSync(headless, ['--store', path.join(profile, 'back.txt')], {
          input: 'import ' + path.join(downloads, got[0]) + '\nload Game\nframes 1\nget Spawner.LevelLvL\nprefs\n'
        }));
        check(
            back.startsWith('imported\n66\n') && back.includes('\nStatsTaps int 77\n'),
            'and the script driver plays on from it, every key with it (' + back.split('\n', 2).join(', ') + ')');
      }
      fs.rmSync(downloads, {recursive: true, force: true});
      await run('load Game\nframes 1');
    }

    // Local storage full: a commit that needs more room fails, the page says
    // so, and once there is room again the game saves and says that too.
    const fill = () => page.evaluate(() => {
      let n = 0;
      for (let size = 1 << 20; size >= 1; size >>= 1) {
        const chunk = 'x'.repeat(size);
        for (;;) {
          try {
            localStorage.setItem('filler-' + n, chunk);
            n++;
          } catch (e) {
            break;
          }
        }
      }
      return n;
    });
    const unfill = () => page.evaluate(() => {
      for (const k of Object.keys(localStorage))
        if (k.startsWith('filler-')) localStorage.removeItem(k);
    });
    await run('notices');
    await fill();
    await run('set RebuildNew.RebuildsTotal 1234567890\nframes 1');
    const full = await eventually('notices', n => n.includes('warning:'));
    check(
        full.includes('warning: The game could not be saved: the browser\'s storage for this page is full.'),
        'a full storage is told on the page (' + full.trim() + ')');
    check(await eventually('active NoticeBanner.Banner', v => v === 'true') === 'true', 'in the banner');
    await unfill();
    const again = await eventually('notices', n => n.includes('info:'));
    check(again.includes('info: The game is saved again.'), 'and saving again too (' + again.trim() + ')');

    // A damaged save too large to keep aside while the storage is nearly full:
    // told, and the game saves over it, so the next visit loads whole.
    await page.goto(url.replace('index.html', 'manifest.webmanifest'));
    await page.evaluate(() => {
      // No backups either: what can be read of the damaged one is all there is.
      for (const k of Object.keys(localStorage))
        if (k.startsWith('quarry-save.')) localStorage.removeItem(k);
      localStorage.setItem(
          'quarry-save',
          'quarry-save 2\nint Trees 7\n' +
              'y'.repeat(900 * 1024));
    });
    await fill();
    await page.goto(url);
    await load();
    const large = await value('frames 1\nnotices');
    check(
        large.includes('warning: Your saved game was damaged'),
        'a damaged save too large to keep is told (' + large + ')');
    await tap('LoadScene.OnClick');
    await eventually('scene', s => s === 'Game');
    await sleep(1100);
    await page.goto(url.replace('index.html', 'manifest.webmanifest'));
    await unfill();
    consoleLines.length = 0;
    await page.goto(url);
    await load();
    check(
        await value('notices') === '.' && !consoleLines.some(l => l.includes('could not be read')),
        'and the next visit loads a whole save');
    check(
        Number(await value('load Game\nframes 1\nget AchievementsCounter.TreesCounter')) === 7,
        'holding what could be read of the damaged one');

    // The copy kept aside is the stored string itself: a BOM, a NUL and a lone
    // surrogate stay as they were.
    await page.goto(url.replace('index.html', 'manifest.webmanifest'));
    const odd = '\ufeffquarry-save 2\nint A 1\n\u0000\ud800 and more\n';
    await page.evaluate(text => {
      for (const k of Object.keys(localStorage))
        if (k.startsWith('quarry-save.bad-')) localStorage.removeItem(k);
      localStorage.setItem('quarry-save', text);
    }, odd);
    await page.goto(url);
    await load();
    const kept = await page.evaluate(
        () =>
            Object.keys(localStorage).filter(k => k.startsWith('quarry-save.bad-')).map(k => localStorage.getItem(k)));
    check(kept.length === 1 && kept[0] === odd, 'the damaged save is kept aside character for character');

    // Drawing only what changed leaves the canvas exactly as drawing all of
    // it does: a scripted minute of play (taps, breaks, purchases, the
    // panels, the boss, the bonus video), the canvas compared after every
    // frame with the same picture drawn whole. A small canvas at ratio 1
    // keeps the comparisons quick.
    await page.setViewport({width: 270, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await sleep(300);
    const minute = await page.evaluate(() => {
      const q = window.quarry;
      const plan = {
        0: 'load Game\nset AutoClicker.PerS 1\nset MoneyScript.MoneyCount 1000000',
        300: 'press Open.OpenShop',
        360: 'press PickaxeLvL.ClickTheButton',
        400: 'press AutoClicker.ClickTheButton',
        440: 'press AutoClicker.ClickTheButton',
        480: 'press Open.OpenShop',
        600: 'press Open.OpenRebuild',
        700: 'press Open.OpenRebuild',
        800: 'press Open.OpenSkins',
        860: 'press NextPageS.ClickTheButton',
        920: 'press Open.OpenSkins',
        1000: 'set Spawner.KillCount 10',
        1600: 'press OpenInfo.ButtonOpen',
        1660: 'press OpenInfo.ButtonAccept',
        1900: 'press AdRewarded2xDMG.ShowAd',
        2600: 'press BuyMultiplier.OnClickButtton',
      };
      const back = () => {
        Module._quarry_key(27, 1);
        Module._quarry_key(27, 0);
      };
      const shown = name => {
        try {
          q.run('where ' + name);
          return true;
        } catch (e) {
          return false;
        }
      };
      let worst = 0, worstFrame = -1, video = false, boss = false, shop = false;
      for (let frame = 0; frame < 3600; ++frame) {
        if (plan[frame]) q.run(plan[frame]);
        if (frame % 40 === 39) q.run('press DMG.ClickTheButton');
        // The video plays 15 s; then the back key closes it.
        if (frame === 2900) back();
        q.run('frames 1');
        if (frame === 2000) video = shown('VideoClose');
        if (frame === 1100) boss = Number(q.run('count Boss')) > 0;
        if (frame === 420) shop = Number(q.run('count ShopMenuUI')) > 0;
        const differ = q.compareWithWhole();
        if (differ > worst) {
          worst = differ;
          worstFrame = frame;
        }
      }
      return {worst, worstFrame, video, boss, shop, closed: !shown('VideoClose')};
    });
    check(
        minute.worst === 0,
        'a minute of play drawn in changed boxes only looks the same as drawn whole (' +
            (minute.worst ? minute.worst + ' pixels differ at frame ' + minute.worstFrame : 'no pixel differs') + ')');
    check(
        minute.shop && minute.boss && minute.video && minute.closed,
        'that minute had the shop open, the boss and the bonus video, closed again (' + JSON.stringify(minute) + ')');

    await page.close();
    // For scale, in the same browser with the game's page closed: a page of
    // nothing but a canvas of the phone's size, a 60 x 60 square of which
    // changes in every frame.
    const floor = await browser.newPage();
    await floor.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await floor.setContent(
        '<meta name="viewport" content="width=device-width"><body style="margin:0"><canvas id="c" style="display:block;width:100vw;height:100vh">' +
        '</canvas><script>const c = document.getElementById("c"); c.width = innerWidth * 3;' +
        'c.height = innerHeight * 3; const g = c.getContext("2d", {alpha: false}); let n = 0;' +
        'g.fillStyle = "#456"; g.fillRect(0, 0, c.width, c.height); window.ticks = 0;' +
        'const f = () => { ++window.ticks; g.fillStyle = n++ % 2 ? "#f00" : "#0f0";' +
        'g.fillRect(c.width / 2, c.height / 2, 60, 60); requestAnimationFrame(f); };' +
        'requestAnimationFrame(f);</script></body>');
    await sleep(1000);
    const f0 = await floor.metrics(), n0 = await floor.evaluate(() => window.ticks);
    await sleep(3000);
    const f1 = await floor.metrics(), n1 = await floor.evaluate(() => window.ticks);
    await floor.close();
    console.log(
        'measure: the same browser\'s own cost of a canvas of that size changed in every frame (a page ' +
        'that only fills a small square in each): ' +
        (1000 * (f1.TaskDuration - f0.TaskDuration) / (n1 - n0)).toFixed(2) + ' ms a frame (' + (n1 - n0) +
        ' frames in 3 s)');

    let bytes = 0, packed = 0;
    for (const name
             of ['quarry.wasm', 'quarry.js', 'quarry-sound.wasm', 'quarry-sound.js', 'quarry-page.js', 'index.html']) {
      const data = fs.readFileSync(path.join(site, name));
      bytes += data.length;
      packed += zlib.gzipSync(data, {level: 9}).length;
    }
    check(
        packed < 1.5 * 1024 * 1024,
        'the page, its scripts and the modules: ' + (bytes / 1024).toFixed(0) + ' KiB, ' + (packed / 1024).toFixed(0) +
            ' KiB compressed with gzip');
    check(!consoleLines.some(l => l.startsWith('pageerror')), 'no script errors in the page');
  } finally {
    await t.tearDown(browser, server, profile);
  }
  t.finish(consoleLines);
}

t.run(main);
