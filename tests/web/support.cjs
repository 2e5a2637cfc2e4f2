// What the browser tests share: finding chromium and puppeteer-core (or
// skipping, with the reason), serving a site on localhost, reading
// chromium's PNG screenshots, the checks' tally, and the page's script
// language as a test speaks it.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const SKIP = 77;

// Exits 77 (skipped) with the reason; in continuous integration (CI set in
// the environment, as CI services and .ci/run set it) a test that cannot run
// fails instead.
function skip(why) {
  if (process.env.CI && process.env.CI !== 'false') {
    console.log('browser tests cannot run in CI: ' + why);
    process.exit(1);
  }
  console.log('browser tests skipped: ' + why);
  process.exit(SKIP);
}

function findChromium() {
  if (process.env.QUARRY_CHROMIUM) return fs.existsSync(process.env.QUARRY_CHROMIUM) ? process.env.QUARRY_CHROMIUM : '';
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch (e) {
    }
  }
  return '';
}

// The site, chromium and puppeteer-core, or a skip that says which is missing.
function requirements(site) {
  if (!site || !fs.existsSync(path.join(site, 'quarry.wasm'))) {
    skip('the web build is missing (' + site + '); build it with ./quarry.sh build-web');
  }
  const chromium = findChromium();
  if (!chromium) skip('chromium is not installed (./quarry.sh build-web installs it)');
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch (e) {
    skip('puppeteer-core is not installed (./quarry.sh build-web installs it)');
  }
  return {chromium, puppeteer};
}

async function launch({chromium, puppeteer}, profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args, ignoreDefaultArgs: ['--headless=new']});
}

// A PNG as chromium writes it: 8-bit RGB or RGBA, not interlaced.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = {2: 3, 6: 4}[data[9]];
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let v = src[x];
      if (filter === 1) {
        v += a;
      } else if (filter === 2) {
        v += b;
      } else if (filter === 3) {
        v += (a + b) >> 1;
      } else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = v & 0xFF;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = 255;
    }
    [prev, line] = [line, prev];
  }
  return {width, height, pixels: out};
}

// Of rows first to end - 1: the share of pixels not in the commonest colour,
// and how many colours there are (a flat fill scores 0 and 1).
function variety(pic, first = 0, end = pic.height) {
  const counts = new Map();
  let most = 0;
  for (let i = first * pic.width * 4; i < end * pic.width * 4; i += 4) {
    const key = pic.pixels.readUInt32BE(i);
    const n = (counts.get(key) || 0) + 1;
    counts.set(key, n);
    if (n > most) most = n;
  }
  return {share: 1 - most / (pic.width * (end - first)), colours: counts.size};
}

// Share of pixels that differ clearly between two pictures.
function changed(a, b) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
    if (d > 48) ++n;
  }
  return n / (a.width * a.height);
}

const tally = {
  passes: 0,
  failed: []
};
function check(ok, what) {
  if (ok) {
    ++tally.passes;
    console.log('ok: ' + what);
  } else {
    tally.failed.push(what);
    console.log('FAILED: ' + what);
  }
  return ok;
}

// Serves dir on localhost (port 0: any free one); resolves to the server,
// its port and the page's address.
function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn(
        'python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
        {stdio: ['ignore', 'pipe', 'pipe']});
    let text = '';
    server.stdout.on('data', chunk => {
      text += chunk;
      const m = /port (\d+)/.exec(text);
      if (m) resolve({server, port: Number(m[1]), url: 'http://127.0.0.1:' + m[1] + '/index.html'});
    });
    server.on('exit', code => reject(new Error('http.server ended (' + code + ')')));
    setTimeout(() => reject(new Error('http.server did not start')), 10000);
  });
}

// Ends a server and waits until it has gone.
function stop(server) {
  return new Promise(resolve => {
    if (server.exitCode !== null || server.signalCode !== null) return resolve();
    server.removeAllListeners('exit');
    server.on('exit', () => resolve());
    server.kill();
  });
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

// The page's script language: run, a one-line answer, an answer waited for,
// where a widget is, a tap on it, and the game's start.
function pageTools(page) {
  const run = lines => page.evaluate(l => window.quarry.run(l), lines);
  const value = async query => (await run(query)).trim();
  // A query's answer once it satisfies ok, or the last one after 3 s: input
  // reaches the game with the next animation frame, which a busy machine may
  // make late. A query that fails answers 'error: ...'.
  const eventually = async (query, ok) => {
    let answer = await value(query).catch(e => 'error: ' + e.message);
    for (let i = 0; i < 60 && !ok(answer); ++i) {
      await sleep(50);
      answer = await value(query).catch(e => 'error: ' + e.message);
    }
    return answer;
  };
  // The widget's centre and size, in CSS pixels.
  const where = async target => (await value('where ' + target)).split(' ').map(Number);
  const tap = async target => {
    const [x, y] = await where(target);
    await page.touchscreen.tap(x, y);
    await sleep(60);
  };
  const load = () => page.waitForFunction(
      'window.quarry && window.quarry.ready && window.quarryFirstFrameMs !== undefined', {timeout: 20000});
  return {run, value, eventually, where, tap, load};
}

// A fresh folder for the test to remove at its end.
function scratch(prefix) { return fs.mkdtempSync(path.join(os.tmpdir(), prefix)); }

// The tally; after a failure also the page's console and then, last, so
// that a log cut short still shows them, the checks that failed.
function finish(consoleLines) {
  const failures = tally.failed.length;
  if (failures && consoleLines && consoleLines.length)
    console.log('console of the page:\n  ' + consoleLines.join('\n  '));
  console.log(tally.passes + ' passed, ' + failures + ' failed' + (failures ? ':' : ''));
  for (const what of tally.failed) console.log('  FAILED: ' + what);
  process.exit(failures ? 1 : 0);
}

// A new page the size of a phone's (390 x 844 CSS pixels at a device pixel
// ratio of 3, touch) in a browser or a browser context, whose console lines
// and script errors go to lines.
async function phonePage(browser, lines) {
  const page = await browser.newPage();
  page.on('console', m => lines.push(m.type() + ': ' + m.text()));
  page.on('pageerror', e => lines.push('pageerror: ' + e.message));
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  return page;
}

// A test's first steps: the screenshots' folder, the site served, and
// chromium started on a fresh profile (a scratch folder named from prefix).
async function setUp(needs, site, shots, prefix) {
  fs.mkdirSync(shots, {recursive: true});
  const {server, url} = await serve(site);
  const profile = scratch(prefix);
  const browser = await launch(needs, profile);
  return {server, url, profile, browser};
}

// A test's last steps, whatever happened: the browser closed, the server
// stopped and its scratch folder removed.
async function tearDown(browser, server, folder) {
  await browser.close();
  await stop(server);
  fs.rmSync(folder, {recursive: true, force: true});
}

// Runs a test's main; a throw fails it with its stack.
function run(main) {
  main().catch(e => {
    console.log('FAILED: ' + (e && e.stack || e));
    process.exit(1);
  });
}

module.exports = {
  skip,
  requirements,
  launch,
  decodePng,
  variety,
  changed,
  check,
  serve,
  stop,
  sleep,
  pageTools,
  scratch,
  finish,
  phonePage,
  setUp,
  tearDown,
  run
};
