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

  logHolds(text) {
    return this.log.some(line => line.includes(text));
  }
}

module.exports = { GamePage, sleep };
