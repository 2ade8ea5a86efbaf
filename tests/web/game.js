// The game's page driven as a player would: taps and drags through touch emulation, with the game's own
// inspection entry points (app/WebMain.cpp) to know its state and where things are.
'use strict';

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

class GamePage {
  constructor(page, log) {
    this.page = page;
    this.log = log;
  }

  static async open(browser, url, { width = 540, height = 960 } = {}) {
    const page = await browser.newPage();
    const log = [];
    page.on('console', m => log.push(m.text()));
    page.on('pageerror', e => log.push('page error: ' + e.message));
    await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await page.goto(url);
    const game = new GamePage(page, log);
    await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 30000 });
    return game;
  }

  state() {
    return this.page.evaluate(() => UTF8ToString(Module._tavo_web_state()));
  }

  // The level in play's name ("A 01"), or "" outside level play.
  level() {
    return this.page.evaluate(() => UTF8ToString(Module._tavo_web_level()));
  }

  // Waits until the top screen or level play's stage is the one named.
  async waitState(name, timeout = 20000) {
    const end = Date.now() + timeout;
    let state = '';
    while (Date.now() < end) {
      state = await this.state();
      if (state.split(' ').includes(name)) return;
      await sleep(50);
    }
    throw new Error(`the state did not become ${name} within ${timeout} ms (it is "${state}"); the page's log:\n` +
                    this.log.slice(-30).join('\n'));
  }

  async gridPoint(column, row) {
    const text = await this.page.evaluate((c, r) => UTF8ToString(Module._tavo_web_grid_point(c, r)), column, row);
    const [x, y] = text.split(',').map(Number);
    const ratio = await this.page.evaluate(() => window.devicePixelRatio || 1);
    return { x: x / ratio, y: y / ratio };
  }

  async tapGrid(column, row) {
    const p = await this.gridPoint(column, row);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // A finger dragged through the points (CSS pixels), each held long enough for a frame to see it.
  async drag(points) {
    const touch = this.page.touchscreen;
    await touch.touchStart(points[0].x, points[0].y);
    await sleep(60);
    for (const p of points.slice(1)) {
      await touch.touchMove(p.x, p.y);
      await sleep(60);
    }
    await touch.touchEnd();
    await sleep(60);
  }

  // Draws the solver's solution of the level in play, path after path, with a finger.
  async solve() {
    const text = await this.page.evaluate(() => UTF8ToString(Module._tavo_web_solution()));
    if (!/^[\d.,; -]+$/.test(text)) throw new Error('no solution to draw: ' + text);
    const ratio = await this.page.evaluate(() => window.devicePixelRatio || 1);
    for (const path of text.split(';')) {
      const points = path.split(' ').map(p => {
        const [x, y] = p.split(',').map(Number);
        return { x: x / ratio, y: y / ratio };
      });
      await this.drag(points);
    }
  }

  // Waits until the page presents no new picture for a while: the screen is at rest.
  async atRest(quietMs = 700, timeout = 15000) {
    const end = Date.now() + timeout;
    let last = -1, since = Date.now();
    while (Date.now() < end) {
      const frames = await this.page.evaluate(() => Module.framesPresented);
      if (frames !== last) {
        last = frames;
        since = Date.now();
      } else if (Date.now() - since >= quietMs) {
        return;
      }
      await sleep(50);
    }
    throw new Error('the picture never came to rest');
  }

  // The language screen's first button (English) and its confirmation, in the grid positions the desktop
  // scripts use. The start-up screen lies over the language screen for its first seconds, so the
  // confirmation is tapped until the menu comes.
  async chooseEnglish() {
    await this.waitState('LanguageSelect');
    for (let tries = 0; !(await this.state()).startsWith('Menu'); ++tries) {
      if (tries >= 40) throw new Error('the language screen never took the taps');
      await this.tapGrid(1.5, 1.4);
      await sleep(100);
      await this.tapGrid(1.5, 7.05);
      await sleep(250);
    }
  }

  // From the menu, its begin button, into the first level.
  async begin() {
    await this.waitState('Menu');
    await sleep(1000);
    await this.tapGrid(1.5, 4);
    await this.waitState('WithinLevel');
  }

  // Whether the save data holds the campaign level (set and level from 0) as complete.
  levelComplete(set, level) {
    return this.page.evaluate((s, l) => Module._tavo_web_level_complete(s, l) === 1, set, level);
  }

  // The term of the save notice on screen, or "".
  notice() {
    return this.page.evaluate(() => UTF8ToString(Module._tavo_web_notice()));
  }

  // A file of the page's save folder, or null when there is none.
  readSaveFile(name) {
    return this.page.evaluate(name => {
      const path = '/save/' + name;
      return Module.FS.analyzePath(path).exists ? Array.from(Module.FS.readFile(path)) : null;
    }, name);
  }

  logHolds(text) {
    return this.log.some(line => line.includes(text));
  }
}

module.exports = { GamePage, sleep };
