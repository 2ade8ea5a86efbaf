// Damaged and unreadable saves in the browser, as on the desktop: the game starts, a damaged save is kept
// aside in the browser's storage with what could be read of it kept in play, and storage that cannot be
// read is told on screen and never stored over.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { launch } = require('./browser.js');
const { serve } = require('./serve.js');
const { GamePage, sleep } = require('./game.js');

const SITE = process.env.TAVO_SITE || path.join(__dirname, '..', '..', 'build-web', 'test-site');
let server, browser, url;
// The save of a first session with the first level solved.
let played;

before(async () => {
  server = await serve(SITE);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  const game = await GamePage.open(browser, url);
  await game.chooseEnglish();
  await game.begin();
  await sleep(500);
  await game.solve();
  await game.waitState('EndingLevel');
  await game.waitState('WithinLevel');
  await sleep(1500);
  assert.ok(await game.levelComplete(0, 0));
  played = await game.readSaveFile('tavo.sav');
  await game.page.close();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Opens the game in a page of its own (the last one closed, so this one holds the save's lock), after
// `prepare` ran in the page before the game's own scripts.
async function open(prepare) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', m => log.push(m.text()));
  page.on('pageerror', e => log.push('page error: ' + e.message));
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
  const game = new GamePage(page, log);
  await page.waitForFunction(() => Module.savesHere !== undefined);
  return game;
}

// Puts these bytes in the browser's storage as the save, with nothing kept aside yet.
async function storeSave(bytes) {
  const game = await open();
  await game.page.evaluate(async bytes => {
    // The game stops first: its own save, written on a slow machine while these bytes are stored, would
    // otherwise reach the folder after them.
    Module.pauseMainLoop();
    for (const name of ['tavo.sav', 'tavo.sav.bad'])
      if (Module.FS.analyzePath('/save/' + name).exists) Module.FS.unlink('/save/' + name);
    Module.FS.writeFile('/save/tavo.sav', new Uint8Array(bytes));
    // Twice: the first store to finish may be one of the game's that began before these bytes.
    for (let i = 0; i < 2; ++i) {
      const before = Module.stored;
      Module.store();
      while (Module.stored === before) await new Promise(resolve => setTimeout(resolve, 20));
    }
    // Nothing more from this page, not even when it is closed.
    Module.savesHere = false;
  }, bytes);
  await game.page.close({ runBeforeUnload: false });
}

const cases = [
  { name: 'cut short halfway', damage: bytes => bytes.slice(0, Math.floor(bytes.length / 2)), firstLevelKept: true },
  { name: 'garbage', damage: () => Array.from({ length: 700 }, (_, i) => (i * 37 + 11) & 0xff), firstLevelKept: false },
];

for (const c of cases) {
  test(`a save ${c.name} is kept aside in the browser's storage, and play goes on with what could be read`,
       async () => {
    const damaged = c.damage(played);
    await storeSave(damaged);
    let game = await open();
    await game.waitState('Menu');
    assert.ok(game.logHolds('is damaged'), 'the damage was not told:\n' + game.log.join('\n'));
    assert.deepEqual(await game.readSaveFile('tavo.sav.bad'), damaged, 'the damaged save was not kept aside');
    assert.equal(await game.levelComplete(0, 0), c.firstLevelKept);
    assert.equal(await game.notice(), '', 'a save kept aside and replaced tells nothing more on screen');
    await game.page.waitForFunction(() => Module.stored > 0, { timeout: 10000 });
    await game.page.close();

    // Both the copy and the save written in its place are in the browser's storage, and read cleanly.
    game = await open();
    await game.waitState('Menu');
    assert.ok(!game.logHolds('is damaged'), 'the save written in its place reads as damaged');
    assert.deepEqual(await game.readSaveFile('tavo.sav.bad'), damaged, 'the copy aside was not stored');
    assert.equal(await game.levelComplete(0, 0), c.firstLevelKept);
    await game.page.close();
  });
}

test('storage that cannot be read is told on screen, and the save it holds is not stored over', async () => {
  await storeSave(played);
  // The browser's storage fails once, as the game reads its folder; it works again afterwards.
  const game = await open(() => {
    const open = IDBFactory.prototype.open;
    let failures = 1;
    IDBFactory.prototype.open = function (...args) {
      if (failures-- > 0) throw new DOMException('the storage failed to open', 'UnknownError');
      return open.apply(this, args);
    };
  });
  const end = Date.now() + 20000;
  while ((await game.notice()) !== 'save_unreadable') {
    assert.ok(Date.now() < end, 'no notice that the save could not be read:\n' + game.log.join('\n'));
    await sleep(100);
  }
  assert.equal(await game.levelComplete(0, 0), false, 'plays on defaults');
  // Choosing the language and playing on would write the save: none of it may reach the storage.
  await game.chooseEnglish();
  await sleep(2500);
  await game.page.close();

  const again = await open();
  await again.waitState('Menu');
  assert.deepEqual(await again.readSaveFile('tavo.sav'), played, 'the save held in the storage was replaced');
  assert.ok(await again.levelComplete(0, 0));
  assert.equal(await again.notice(), '');
  await again.page.close();
});
