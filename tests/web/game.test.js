// The browser version in headless Chromium: a first session by touch, progress kept across a reload, and
// one tab at a time writing the save.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { launch, openSite } = require('./browser.js');
const { GamePage, sleep } = require('./game.js');

const SITE = process.env.TAVO_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');
let site, server, browser, url;

before(async () => {
  site = await openSite(SITE);
  ({ server, browser, url } = site);
});

after(async () => site?.close());

// The language screen's first button (English) and its confirmation, and the menu's begin button, in the
// grid positions the desktop scripts use. The start-up screen lies over the language screen for its first
// seconds, so the confirmation is tapped until the menu comes.
async function chooseEnglishAndBegin(game) {
  await game.waitState('LanguageSelect');
  for (let tries = 0; !(await game.state()).startsWith('Menu'); ++tries) {
    assert.ok(tries < 40, 'the language screen never took the taps');
    await game.tapGrid(1.5, 1.4);
    await sleep(100);
    await game.tapGrid(1.5, 7.05);
    await sleep(250);
  }
  await game.waitState('Menu');
  await sleep(1000);
  await game.tapGrid(1.5, 4);
  await game.waitState('WithinLevel');
}

test('a first start by touch: language, begin, level 1 solved by a drag, level 2 shown; a reload keeps it',
     async () => {
  const game = await GamePage.open(browser, url);
  assert.ok(game.logHolds('save file exists: False'), 'a fresh profile starts without a save');
  await chooseEnglishAndBegin(game);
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
  // A browser of its own: nothing cached before, everything the page and its worker fetch counted.
  const fresh = await launch();
  const before = server.bytesSent;
  try {
    const game = await GamePage.open(fresh, url);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.waitState('LanguageSelect');
    assert.ok(await game.page.evaluate(() => [...document.fonts].some(f => f.family.includes('TAVO Sans') &&
                                                                        f.status === 'loaded')),
              'the shipped face was loaded');
    const sent = server.bytesSent - before;
    t.diagnostic(`a first visit downloaded ${sent} bytes`);
    assert.ok(sent < 600 * 1024, `the first visit took ${sent} bytes`);
  } finally {
    await fresh.close();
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
