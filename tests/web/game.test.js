// The browser version in headless Chromium: a first session by touch, progress kept across a reload, one
// tab at a time writing the save, the keys, and what the players' site holds.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch, openSite } = require('./browser.js');
const { GamePage, sleep } = require('./game.js');
const { serve } = require('./serve.js');

const BUILD = path.join(__dirname, '..', '..', 'build-web');
// The tests' copy of the site: the same game, answering the tests' questions.
const SITE = process.env.TAVO_SITE || path.join(BUILD, 'test-site');
// What players download.
const PLAYERS_SITE = process.env.TAVO_PLAYERS_SITE || path.join(BUILD, 'site');
let site, server, browser, url;

before(async () => {
  site = await openSite(SITE);
  ({ server, browser, url } = site);
});

after(async () => site?.close());

test('a first start by touch: language, begin, level 1 solved by a drag, level 2 shown; a reload keeps it',
     async () => {
  const game = await GamePage.open(browser, url);
  assert.ok(game.logHolds('save file exists: False'), 'a fresh profile starts without a save');
  await game.chooseEnglish();
  await game.begin();
  assert.equal(await game.level(), 'A 01');
  await sleep(500);
  await game.solve();
  await game.waitState('EndingLevel');
  await game.waitState('WithinLevel');
  assert.equal(await game.level(), 'A 02', 'the second level follows the first');
  // The moves played their notes, made by the synthesiser, once the first tap had started the audio.
  assert.ok(await game.page.evaluate(() => Module.soundsStarted) > 0, 'no sound was started');
  // Escape pauses, and the browser's back acts as the game's back key: it leaves the pause.
  await game.page.keyboard.press('Escape');
  await game.waitState('Pause');
  await sleep(500);
  await game.page.evaluate(() => history.back());
  await game.waitState('WithinLevel');
  // Every completed write has been stored in IndexedDB.
  await game.page.waitForFunction(() => Module.stored > 0, { timeout: 10000 });

  await game.page.reload();
  const again = new GamePage(game.page, game.log);
  game.log.length = 0;
  await game.page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
  await sleep(3000);
  assert.ok(game.logHolds('save file exists: True'), 'the save was read back:\n' + game.log.join('\n'));
  assert.notEqual(await again.state(), 'LanguageSelect', 'a returning player is not asked for a language');
  await game.page.close();
});

test('the canvas follows the page at the device pixel ratio, and takes the mouse', async () => {
  // A browser of its own, so the game starts afresh on the language screen.
  const own = await launch();
  try {
    await canvasFollowsThePage(own);
  } finally {
    await own.close();
  }
});

async function canvasFollowsThePage(own) {
  const page = await own.newPage();
  await page.setViewport({ width: 480, height: 800, deviceScaleFactor: 2 });
  await page.goto(url);
  const game = new GamePage(page, []);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
  await game.waitState('LanguageSelect');
  const size = () => page.evaluate(() => [document.getElementById('tavo-canvas').width,
                                          document.getElementById('tavo-canvas').height]);
  await sleep(300);
  assert.deepEqual(await size(), [960, 1600]);
  // Turned to landscape: the canvas follows.
  await page.setViewport({ width: 800, height: 480, deviceScaleFactor: 2 });
  await page.waitForFunction(() => document.getElementById('tavo-canvas').width === 1600, { timeout: 5000 });
  assert.deepEqual(await size(), [1600, 960]);
  // A click on the confirmation, through the mouse's path and the ratio's mapping.
  for (let tries = 0; !(await game.state()).startsWith('Menu'); ++tries) {
    assert.ok(tries < 40, 'the language screen never took the clicks');
    const p = await game.gridPoint(1.5, 7.05);
    await page.mouse.click(p.x, p.y);
    await sleep(250);
  }
}

test('a first visit downloads less than 600 KB, the shipped face included', async t => {
  // The players' site, in a browser of its own: nothing cached before, everything the page and its worker
  // fetch counted.
  const players = await serve(PLAYERS_SITE);
  const fresh = await launch();
  try {
    const page = await fresh.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await page.goto(`http://127.0.0.1:${players.address().port}/`);
    await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.ok(await page.evaluate(() => [...document.fonts].some(f => f.family.includes('TAVO Sans') &&
                                                                  f.status === 'loaded')),
              'the shipped face was loaded');
    const sent = players.bytesSent;
    t.diagnostic(`a first visit downloaded ${sent} bytes`);
    assert.ok(sent < 600 * 1024, `the first visit took ${sent} bytes`);
  } finally {
    await fresh.close();
    players.close();
  }
});

test('the players\' site holds none of the tests\' questions, and PNG icons to install it with', async () => {
  const probes = /tavo_web_(state|level|grid_point|solution|notice)/;
  // The page reaches the game's entry points by their names in tavo.js (the wasm's own are minified).
  const names = site => fs.readFileSync(path.join(site, 'tavo.js'), 'utf8');
  assert.ok(!probes.test(names(PLAYERS_SITE)), 'the players\' game answers the tests\' questions');
  assert.ok(probes.test(names(SITE)), 'the tests\' game does not answer their questions');
  // Every icon of the manifest is there at its stated size, as the browser decodes it; phones that take no
  // scalable icon install with the PNGs.
  const page = await browser.newPage();
  try {
    await page.goto(url + 'manifest.webmanifest');
    const icons = JSON.parse(fs.readFileSync(path.join(PLAYERS_SITE, 'manifest.webmanifest'), 'utf8')).icons;
    const pngs = icons.filter(icon => icon.type === 'image/png').map(icon => icon.sizes).sort();
    assert.deepEqual(pngs, ['192x192', '512x512']);
    for (const icon of icons.filter(i => i.type === 'image/png')) {
      assert.ok(fs.existsSync(path.join(PLAYERS_SITE, icon.src)), icon.src);
      const size = await page.evaluate(async src => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, url + icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
  } finally {
    await page.close();
  }
});

test('Tab and Shift+Tab move the game\'s key focus, and the browser\'s focus stays on the canvas', async () => {
  // A browser of its own: a first start, whose menu holds the title's letters and begin.
  const own = await launch();
  try {
    const game = await GamePage.open(own, url);
    await game.chooseEnglish();
    const press = async keys => {
      await game.page.reload();
      await game.page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
      await game.waitState('Menu');
      // The menu takes keys once the start-up screen has gone and it has come to rest.
      await sleep(1000);
      await game.atRest(1000, 30000);
      // Whether the browser's own action of each Tab (moving its focus to the next element) was cancelled.
      await game.page.evaluate(() => {
        window.tabsKept = [];
        window.addEventListener('keydown', e => { if (e.code === 'Tab') tabsKept.push(e.defaultPrevented); });
      });
      for (const key of keys) {
        if (key === 'Shift+Tab') {
          await game.page.keyboard.down('Shift');
          await game.page.keyboard.press('Tab');
          await game.page.keyboard.up('Shift');
        } else {
          await game.page.keyboard.press(key);
        }
        await sleep(150);
      }
      const kept = await game.page.evaluate(() => tabsKept);
      assert.deepEqual(kept, keys.filter(k => k.endsWith('Tab')).map(() => true),
                       `the browser moved its focus on ${keys.join(' ')}`);
    };
    // The first Tab shows the ring on begin, the next moves it on to the title's first letter, which Return
    // presses instead of begin; Shift+Tab brings it back.
    await press(['Tab', 'Tab', 'Enter']);
    await sleep(2000);
    assert.equal(await game.state(), 'Menu', 'Return pressed begin: two Tabs did not move the ring off it');
    await press(['Tab', 'Tab', 'Shift+Tab', 'Enter']);
    await game.waitState('Game');
  } finally {
    await own.close();
  }
});

test('a second tab plays without saving, and says so', async () => {
  const first = await GamePage.open(browser, url);
  const second = await GamePage.open(browser, url);
  try {
    assert.equal(await first.page.evaluate(() => Module.savesHere), true);
    assert.equal(await second.page.evaluate(() => Module.savesHere), false);
    assert.ok(second.logHolds('open in another tab'), 'the second tab says it does not save');
  } finally {
    await second.page.close();
    await first.page.close();
  }
});

test('the page reloaded offline still plays, from what the service worker cached', async () => {
  const game = await GamePage.open(browser, url);
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.page.setOfflineMode(true);
  game.log.length = 0;
  await game.page.reload();
  await game.page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
  // The first load saved the language the device asked for, so the reload may open on the menu.
  await sleep(1000);
  assert.match(await game.state(), /^(LanguageSelect|Menu)$/);
  assert.ok(await game.page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker served the page');
  await game.page.setOfflineMode(false);
  await game.page.close();
});
