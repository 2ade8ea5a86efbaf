// Texts keep to their boxes with the browser's own metrics: a text wider than its box is drawn smaller
// until it fits, and the long languages' screens show no text past its box. The screens are kept as
// pictures.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch } = require('./browser.js');
const { serve } = require('./serve.js');
const { GamePage } = require('./game.js');

const SITE = process.env.TAVO_SITE || path.join(__dirname, '..', '..', 'build-web', 'test-site');
const OUT = process.env.TAVO_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-texts-'));
fs.mkdirSync(OUT, { recursive: true });
let server, browser, game;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
  game = await GamePage.open(browser, `http://127.0.0.1:${server.address().port}/`);
  await game.chooseEnglish();
  await game.begin();
  await game.page.keyboard.press('Escape');
  await game.waitState('Pause');
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The texts with a box drawn since the last call: the width and glyph height drawn, the box's width and
// the glyph height the layout asked for, in pixels.
async function textsDrawn() {
  const text = await game.page.evaluate(() => UTF8ToString(Module._tavo_web_texts_drawn()));
  return text.split('\n').filter(Boolean).map(line => {
    const [width, box, pixels, asked, ...words] = line.split('\t');
    return { width: Number(width), box: Number(box), pixels: Number(pixels), asked: Number(asked),
             text: words.join('\t') };
  });
}

const overflowing = texts => texts.filter(t => t.width > t.box).map(t => `"${t.text}" ${t.width} px in ${t.box}`);

for (const language of ['German', 'Russian', 'PortugueseBrazil']) {
  test(`the pause screen's texts keep to their boxes in ${language}`, async () => {
    assert.equal(await game.page.evaluate(l => Module._tavo_web_set_language(allocateUTF8(l)), language), 1);
    await game.atRest();
    await textsDrawn();
    // Drawn again whole: every text of the screen.
    await game.page.setViewport({ width: 541, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await game.atRest();
    await game.page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await game.atRest();
    const drawn = await textsDrawn();
    assert.ok(drawn.length >= 5, `only ${drawn.length} texts were drawn`);
    assert.deepEqual(overflowing(drawn), []);
    await game.page.screenshot({ path: path.join(OUT, `pause-${language}.png`) });
  });
}

test('a text wider than its box is drawn smaller, to fit it', async () => {
  const long = 'Continuar exatamente de onde a partida parou';
  assert.equal(await game.page.evaluate(() => Module._tavo_web_set_language(allocateUTF8('English'))), 1);
  await game.atRest();
  assert.equal(await game.page.evaluate(t => Module._tavo_web_replace_text(allocateUTF8('Resume'), allocateUTF8(t)),
                                        long), 1, 'no Resume button on the pause screen');
  await textsDrawn();
  await game.atRest();
  const drawn = (await textsDrawn()).filter(t => t.text === long);
  assert.ok(drawn.length > 0, 'the long text was not drawn');
  const last = drawn[drawn.length - 1];
  assert.ok(last.width <= last.box, `it is ${last.width} px wide in a box of ${last.box}`);
  assert.ok(last.pixels < Math.round(last.asked), 'it was not made smaller');
  // The largest size that fits: not shrunk further than the width asks.
  assert.ok(last.width > 0.85 * last.box, `it takes only ${last.width} px of its ${last.box}`);
  await game.page.screenshot({ path: path.join(OUT, 'pause-long-text.png') });
});
