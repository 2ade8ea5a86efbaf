// A first session by touch on a landscape phone and a tall portrait one, at their device pixel ratios:
// language, begin, the first level solved by a drag, the second shown; the screens are kept as pictures.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch } = require('./browser.js');
const { serve } = require('./serve.js');
const { GamePage, sleep } = require('./game.js');

const SITE = process.env.TAVO_SITE || path.join(__dirname, '..', '..', 'build-web', 'test-site');
const OUT = process.env.TAVO_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-phones-'));
fs.mkdirSync(OUT, { recursive: true });
let server, url;

before(async () => {
  server = await serve(SITE);
  url = `http://127.0.0.1:${server.address().port}/`;
});

after(() => server?.close());

const phones = [
  { name: 'landscape-960x540', width: 960, height: 540, ratio: 2 },
  { name: 'portrait-390x844', width: 390, height: 844, ratio: 3 },
];

for (const phone of phones) {
  test(`a first session by touch on a ${phone.name} phone at ${phone.ratio}x`, async t => {
    // A browser of its own: a first start.
    const browser = await launch();
    try {
      const page = await browser.newPage();
      const log = [];
      page.on('console', m => log.push(m.text()));
      page.on('pageerror', e => log.push('page error: ' + e.message));
      await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.ratio,
                               hasTouch: true, isMobile: true });
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
      const game = new GamePage(page, log);
      const shot = name => page.screenshot({ path: path.join(OUT, `${phone.name}-${name}.png`) });
      assert.deepEqual(await page.evaluate(() => [document.getElementById('tavo-canvas').width,
                                                  document.getElementById('tavo-canvas').height]),
                       [phone.width * phone.ratio, phone.height * phone.ratio]);
      await game.waitState('LanguageSelect');
      await game.atRest();
      await shot('language');
      await game.chooseEnglish();
      await game.atRest();
      await shot('menu');
      await game.begin();
      assert.equal(await game.level(), 'A 01');
      await sleep(800);
      await shot('level-1');
      await game.solve();
      await game.waitState('EndingLevel');
      await game.waitState('WithinLevel');
      assert.equal(await game.level(), 'A 02', 'the second level follows the first');
      await sleep(800);
      await shot('level-2');
      assert.ok(!game.logHolds('page error'), log.join('\n'));
      t.diagnostic(`pictures in ${OUT}`);
    } finally {
      await browser.close();
    }
  });
}
