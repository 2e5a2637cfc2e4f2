// How soon the web build shows its first frame: the page opened three times
// as a phone would (390 x 844 at device pixel ratio 3, touch), each in a
// browser context of its own, which shares no cache with the others and so
// starts as cold as a first visit. The median of the three, from the start
// of the navigation to the first frame presented, must stay under a second.
// The test runs alone (CTest's RUN_SERIAL), so that no other test's work
// makes the start late; the limit still grows with the run queue per core
// for what runs beside the suite (CI's other stages).
//   node start_test.cjs SITE_DIR SHOTS_DIR
'use strict';
const os = require('os');
const t = require('./support.cjs');
const {check} = t;

const [site, shots] = process.argv.slice(2);
const needs = t.requirements(site);
const kStarts = 3;

async function main() {
  const {server, url, profile, browser} = await t.setUp(needs, site, shots, 'quarry-start-');
  const consoleLines = [];
  try {
    const times = [];
    for (let i = 0; i < kStarts; ++i) {
      const context = await browser.createBrowserContext();
      const page = await t.phonePage(context, consoleLines);
      const {value, load} = t.pageTools(page);
      await page.goto(url);
      await load();
      times.push(await page.evaluate(() => window.quarryFirstFrameMs));
      check(await value('scene') === 'Menu', 'start ' + (i + 1) + ': the menu is the first scene');
      await context.close();
    }
    const sorted = [...times].sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    console.log(
        'measure: first frame after the navigation began, ' + kStarts +
        ' cold starts: ' + times.map(ms => ms.toFixed(0)).join(', ') + ' ms (median ' + median.toFixed(0) + ' ms)');
    // When every core is already busy, the page gets a share of one.
    const busy = os.loadavg()[0] / os.cpus().length;
    const limit = 1000 * Math.max(1, busy);
    check(
        median < limit,
        'the median first frame is ' + median.toFixed(0) + ' ms after the navigation began (limit ' + limit.toFixed(0) +
            ' ms at ' + busy.toFixed(2) + ' runnable per core)');
  } finally {
    await t.tearDown(browser, server, profile);
  }
  t.finish(consoleLines);
}

t.run(main);
