// The browser against the desktop: the language screen, the menu and the first level, drawn by the
// headless desktop game and by the page at the same size, match but for the fonts' own rendering; the same
// first session leaves the same save, byte for byte.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { launch, openSite } = require('./browser.js');
const { GamePage, sleep } = require('./game.js');

const ROOT = path.join(__dirname, '..', '..');
const SITE = process.env.TAVO_SITE || path.join(ROOT, 'build-web', 'test-site');
const DESKTOP = process.env.TAVO_DESKTOP || path.join(ROOT, 'build-test', 'tavo');
const OUT = process.env.TAVO_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-screens-'));
fs.mkdirSync(OUT, { recursive: true });
let site, server, browser, url;

before(async () => {
  site = await openSite(SITE);
  ({ server, browser, url } = site);
});

after(async () => site?.close());

// The desktop game's pictures, from a fresh data folder at the page's size.
function desktopShots(width, height) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-desktop-'));
  const script = path.join(data, 'shots.script');
  fs.writeFileSync(script, [
    'wait-state LanguageSelect 10', 'frames 90', `screenshot ${OUT}/desktop-language.png`,
    'tap 1.5 7.05', 'wait-state Menu 120', 'frames 180', `screenshot ${OUT}/desktop-menu.png`,
    'tap 1.5 4', 'wait-state WithinLevel 900', 'frames 30', `screenshot ${OUT}/desktop-level.png`, ''].join('\n'));
  execFileSync(DESKTOP, ['--headless', '--data-dir', data, '--window', `${width}x${height}`, '--mute',
                         '--script', script], { stdio: 'pipe', env: { ...process.env, LSAN_OPTIONS: 'detect_leaks=0' } });
  fs.rmSync(data, { recursive: true, force: true });
}

// The share of pixels that differ clearly (by more than a fifth of the range in some channel), and the
// mean difference, between two PNGs of one size, compared in the page itself.
async function difference(page, a, b) {
  const load = file => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (srcA, srcB) => {
    const pixels = async src => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
      c.drawImage(image, 0, 0);
      return c.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(srcA), await pixels(srcB)];
    if (x.width !== y.width || x.height !== y.height) return { sizes: [x.width, x.height, y.width, y.height] };
    let clear = 0, total = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(x.data[i + k] - y.data[i + k]);
        most = Math.max(most, d);
        total += d;
      }
      if (most > 51) ++clear;
    }
    const n = x.data.length / 4;
    return { clear: clear / n, mean: total / (3 * n) };
  }, load(a), load(b));
}

test('the language screen, the menu and the first level look as on the desktop', async t => {
  if (!fs.existsSync(DESKTOP)) {
    t.skip(`no desktop game at ${DESKTOP} to compare with (scripts/test.sh builds it)`);
    return;
  }
  const width = 540, height = 960;
  desktopShots(width, height);
  const game = await GamePage.open(browser, url, { width, height });
  await game.waitState('LanguageSelect');
  await game.atRest();
  await game.page.screenshot({ path: `${OUT}/web-language.png` });
  for (let tries = 0; !(await game.state()).startsWith('Menu'); ++tries) {
    assert.ok(tries < 40, 'the language screen never took the taps');
    await game.tapGrid(1.5, 7.05);
    await sleep(250);
  }
  await game.atRest();
  await game.page.screenshot({ path: `${OUT}/web-menu.png` });
  await game.tapGrid(1.5, 4);
  await game.waitState('WithinLevel');
  await sleep(500);
  await game.page.screenshot({ path: `${OUT}/web-level.png` });

  const results = {};
  for (const screen of ['language', 'menu', 'level'])
    results[screen] = await difference(game.page, `${OUT}/desktop-${screen}.png`, `${OUT}/web-${screen}.png`);
  t.diagnostic(`pictures in ${OUT}: ${JSON.stringify(results)}`);
  for (const [screen, r] of Object.entries(results)) {
    assert.equal(r.sizes, undefined, `${screen}: the pictures differ in size`);
    // The same shapes in the same places: what differs is the glyphs' edges and baselines (a pixel's
    // shift), and in a level the hand that shows how a path is drawn, caught at another point of its loop.
    assert.ok(r.clear < 0.04, `${screen}: ${(100 * r.clear).toFixed(2)} % of the pixels differ clearly`);
    assert.ok(r.mean < 6, `${screen}: the pixels differ by ${r.mean.toFixed(2)} on average`);
  }
  await game.page.close();
});

test('the same first session leaves the save the desktop leaves, byte for byte', async t => {
  if (!fs.existsSync(DESKTOP)) {
    t.skip(`no desktop game at ${DESKTOP} to compare with (scripts/test.sh builds it)`);
    return;
  }
  // The desktop: the language confirmed, begin, the first level solved, the second shown.
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-desktop-'));
  const script = path.join(data, 'session.script');
  fs.writeFileSync(script, ['wait-state LanguageSelect 10', 'frames 30', 'tap 1.5 7.05', 'wait-state Menu 120',
                            'frames 60', 'tap 1.5 4', 'wait-state WithinLevel 900', 'frames 30', 'solve',
                            'wait-state EndingLevel 120', 'wait-state WithinLevel 600', 'frames 60', ''].join('\n'));
  execFileSync(DESKTOP, ['--headless', '--data-dir', data, '--window', '540x960', '--mute', '--script', script],
               { stdio: 'pipe', env: { ...process.env, LSAN_OPTIONS: 'detect_leaks=0' } });
  const desktop = fs.readFileSync(path.join(data, 'tavo.sav'));
  fs.rmSync(data, { recursive: true, force: true });

  // The page, in a browser of its own so it starts afresh, by touch.
  const own = await launch();
  try {
    const game = await GamePage.open(own, url);
    await game.waitState('LanguageSelect');
    for (let tries = 0; !(await game.state()).startsWith('Menu'); ++tries) {
      assert.ok(tries < 40, 'the language screen never took the taps');
      await game.tapGrid(1.5, 7.05);
      await sleep(250);
    }
    await sleep(1000);
    await game.tapGrid(1.5, 4);
    await game.waitState('WithinLevel');
    await sleep(500);
    await game.solve();
    await game.waitState('EndingLevel');
    await game.waitState('WithinLevel');
    await sleep(1000);
    const web = Buffer.from(await game.page.evaluate(() => Array.from(Module.FS.readFile('/save/tavo.sav'))));
    assert.ok(desktop.length > 0);
    assert.ok(web.equals(desktop), `the saves differ (${web.length} bytes against the desktop's ${desktop.length})`);
  } finally {
    await own.close();
  }
});

test('the daily sets of a range of dates are the desktop\'s, byte for byte', async t => {
  const levels = path.join(path.dirname(DESKTOP), 'tavo-levels');
  if (!fs.existsSync(levels)) {
    t.skip(`no levels tool at ${levels} to compare with (scripts/test.sh builds it)`);
    return;
  }
  // Two weeks across a year's end (every weekday's themes), a leap day, and dates past 32-bit seconds.
  const dates = [];
  for (let day = new Date(Date.UTC(2026, 11, 24)), i = 0; i < 14; ++i, day.setUTCDate(day.getUTCDate() + 1))
    dates.push(day.toISOString().slice(0, 10));
  dates.push('2028-02-29', '2038-01-19', '2038-01-20', '2099-12-31');
  let desktop = '';
  for (const date of dates)
    for (const orientation of ['portrait', 'landscape'])
      desktop += execFileSync(levels, ['daily', '--date', date, '--orientation', orientation],
                              { env: { ...process.env, LSAN_OPTIONS: 'detect_leaks=0' } }).toString();

  const page = await browser.newPage();
  try {
    await page.goto(`${url}?daily=${dates.join(',')}`);
    await page.waitForFunction(() => window.Module && typeof Module.report === 'string', { timeout: 120000 });
    const web = await page.evaluate(() => Module.report);
    const [a, b] = [desktop.split('\n'), web.split('\n')];
    const first = a.findIndex((line, i) => line !== b[i]);
    assert.ok(desktop.includes('# set '), 'the desktop made no daily sets');
    assert.ok(web === desktop, `the browser's daily sets differ from line ${first + 1}: ` +
                               `"${b[first]}" where the desktop has "${a[first]}"`);
    t.diagnostic(`${dates.length} dates, ${(desktop.match(/^level /gm) || []).length} levels, ${desktop.length} bytes`);
  } finally {
    await page.close();
  }
});
