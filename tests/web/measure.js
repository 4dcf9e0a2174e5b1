// The web build's figures for the README, measured on this machine:
//   - each page's download (HTML, JavaScript, wasm and data), gzip-compressed
//     as a web server sends it;
//   - the time from the page's navigation to its first picture on the
//     canvas, the median of five loads from a server on this machine;
//   - the bullet storm's report (ks-bullet-storm.html: 2000 bullets, 1000
//     steps timed), whose mean step period is to be the frame time, 33 ms.
//
//   node tests/web/measure.js     after scripts/build-web.sh
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');

const site = process.env.KESTRUNE_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');
const LOADS = 5;

function kilobytes(bytes) {
  return (bytes / 1024).toFixed(0) + ' KiB';
}

async function firstPicture(browser, address, page_name) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    await page.goto(`${address}/${page_name}`);
    await page.waitForFunction(() => window.ksFirstPicture !== undefined, null, { timeout: 60000 });
    times.push(await page.evaluate(() => window.ksFirstPicture));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

(async () => {
  const server = await serve(site);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  for (const game of ['kestrune-game', 'kestrune-maze']) {
    let raw = 0;
    let compressed = 0;
    for (const extension of ['html', 'js', 'wasm', 'data']) {
      const bytes = fs.readFileSync(path.join(site, `${game}.${extension}`));
      raw += bytes.length;
      compressed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    const ms = await firstPicture(browser, server.url, `${game}.html`);
    console.log(`${game}.html: download ${kilobytes(compressed)} compressed (${kilobytes(raw)} as built), ` +
      `first picture ${ms.toFixed(0)} ms after navigation (median of ${LOADS})`);
  }
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const report = [];
  page.on('console', (message) => {
    if (!/^\d\d:\d\d:\d\d /.test(message.text())) report.push(message.text());
  });
  await page.goto(`${server.url}/ks-bullet-storm.html`);
  await page.waitForFunction(() => window.ksEnded === true, null, { timeout: 600000 });
  console.log(report.join('\n'));
  await context.close();
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
