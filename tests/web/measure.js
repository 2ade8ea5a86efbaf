// Measures the browser version against its targets: what a first visit downloads (gzip-compressed, as
// served), the time from the page's load to the first frame presented, and the frames presented while
// the screen is at rest. `node measure.js [SITE] [LOADS]`.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve } = require('./serve.js');
const { launch } = require('./browser.js');
const { GamePage, sleep } = require('./game.js');

async function main() {
  const site = process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site');
  const loads = Number(process.argv[3] || 5);
  let total = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gz;
    console.log(`${name.padEnd(22)} ${String(bytes.length).padStart(9)} bytes, ${String(gz).padStart(8)} gzip`);
  }
  console.log(`everything a first visit downloads: ${total} bytes gzip (${(total / 1024).toFixed(1)} KiB)`);

  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const times = [];
  let atRest = null;
  for (let i = 0; i < loads; ++i) {
    // A fresh browser each time: nothing cached, no service worker, no save.
    const browser = await launch();
    const game = await GamePage.open(browser, url);
    times.push(await game.page.evaluate(() => Module.firstFrameAt));
    if (i === 0) {
      // The players' site answers no questions: a fresh start is on the language screen once the start-up
      // screen has handed over, well within these seconds.
      await sleep(7000);
      const before = await game.page.evaluate(() => Module.framesPresented);
      await sleep(2000);
      atRest = (await game.page.evaluate(() => Module.framesPresented)) - before;
    }
    await browser.close();
  }
  server.close();
  times.sort((a, b) => a - b);
  console.log(`page load to the first frame: ${times.map(t => t.toFixed(0)).join(', ')} ms ` +
              `(median ${times[Math.floor(times.length / 2)].toFixed(0)} ms)`);
  console.log(`frames presented in 2 s at rest on the language screen: ${atRest}`);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
