// The page in a real browser: Debian's chromium, headless, driven by playwright-core.
// node web/test/page-test.mjs SITE_DIR SCREENSHOT PRJIMPORT
// Pastes a text, gives .prj files, sidecars and zip archives (built here, good and bad),
// checks each answer, that nothing was asked of the network and that no script failed;
// measures the site's size and the time to the first answer.
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { execFileSync, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const [siteDir, screenshot, prjimport] = process.argv.slice(2);
assert.ok(siteDir && screenshot && prjimport, 'usage: page-test.mjs SITE_DIR SCREENSHOT PRJIMPORT');
const examples = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'examples');
const utm32 = fs.readFileSync(path.join(examples, 'wgs84-utm-zone-32n.prj'));
const lambert93 = fs.readFileSync(path.join(examples, 'rgf93-lambert-93.prj'));
// The site holds the whole catalogue (with the systems the host cannot hold and every
// system's area in its own coordinates) inside converter.js, as base64 so that the page
// works from file://.
const maxSiteBytes = 7 * 1000 * 1000;
const maxFirstAnswerMs = 1000;

// ---- zip archives, written here ---------------------------------------------------------

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// entries: {name, data, deflate?, flags?, size? (the size the headers declare), damage?,
// body? (the data as stored, deflated already; then crc is 0 unless given), localExtra? (the
// length of extra field the local header claims, none of it written)}.
// centrals, when given, lists the central directory instead: {name, of (the index of the
// entry whose local header it points at), shift? (bytes past that header)}.
function zipOf(entries, centrals = null) {
  const locals = [];
  const directoryParts = [];
  const offsets = [];
  const written = [];
  let offset = 0;
  for (const e of entries) {
    const name = Buffer.from(e.name);
    let body = e.body ?? (e.deflate ? zlib.deflateRawSync(e.data) : Buffer.from(e.data));
    if (e.damage) {
      body = Buffer.from(body);
      for (let i = 2; i < body.length; i += 3) body[i] ^= 0x5a;
    }
    const crc = e.body ? e.crc ?? 0 : crc32(e.data);
    const size = e.size ?? e.data.length;
    const header = (signature, extra) => {
      const h = Buffer.alloc(extra);
      h.writeUInt32LE(signature, 0);
      return h;
    };
    const local = header(0x04034b50, 30);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(e.flags ?? 0, 6);
    local.writeUInt16LE(e.deflate ? 8 : 0, 8);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(body.length, 18);
    local.writeUInt32LE(size, 22);
    local.writeUInt16LE(name.length, 26);
    local.writeUInt16LE(e.localExtra ?? 0, 28);
    locals.push(local, name, body);
    offsets.push(offset);
    written.push({ e, crc, size, bodyLength: body.length });
    offset += local.length + name.length + body.length;
  }
  const listed = centrals ?? entries.map((e, i) => ({ name: e.name, of: i }));
  for (const c of listed) {
    const { e, crc, size, bodyLength } = written[c.of];
    const name = Buffer.from(c.name);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(e.flags ?? 0, 8);
    central.writeUInt16LE(e.deflate ? 8 : 0, 10);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(bodyLength, 20);
    central.writeUInt32LE(size, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(offsets[c.of] + (c.shift ?? 0), 42);
    directoryParts.push(central, name);
  }
  const directory = Buffer.concat(directoryParts);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(listed.length, 8);
  end.writeUInt16LE(listed.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

// ---- shapefiles' headers, written here ---------------------------------------------------

// The 100-byte header of a shapefile of polygons (shape type 5) whose box is
// [xmin, ymin, xmax, ymax], followed by rest (bytes of the file after its header).
function shapeOf(box, rest = Buffer.alloc(0)) {
  const header = Buffer.alloc(100);
  header.writeInt32BE(9994, 0);
  header.writeInt32BE((100 + rest.length) / 2, 24);
  header.writeInt32LE(1000, 28);
  header.writeInt32LE(5, 32);
  box.forEach((v, i) => header.writeDoubleLE(v, 36 + 8 * i));
  return Buffer.concat([header, rest]);
}

// ---- the run ----------------------------------------------------------------------------

function siteBytes(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    total += entry.isDirectory() ? siteBytes(p) : fs.statSync(p).size;
  }
  return total;
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
const failures = [];

// A page that records every request beyond its own folder and every script error.
async function openPage(context, url, ownOrigin) {
  const page = await context.newPage();
  const outside = [];
  const errors = [];
  page.on('request', (request) => {
    const u = request.url();
    if (!(u.startsWith('data:') || u.startsWith('blob:') || u.startsWith(ownOrigin))) outside.push(u);
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  const started = Date.now();
  await page.goto(url);
  await page.fill('#wkt', utm32.toString('latin1'));
  await page.waitForSelector('.result[data-file="pasted text"][data-code="32632"]');
  return { page, outside, errors, firstAnswerMs: Date.now() - started };
}

async function resultOf(page, file) {
  const result = page.locator(`.result[data-file="${file}"]`);
  assert.equal(await result.count(), 1, `one answer for ${file}`);
  return result;
}

async function check(name, body) {
  try {
    await body();
    console.log(`ok    ${name}`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL  ${name}\n      ${String(error.message).split('\n').join('\n      ')}`);
  }
}

try {
  const context = await browser.newContext({ acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  // Nothing leaves the machine: any request beyond the page's folder is refused and counted.
  await context.route(/^(https?|wss?|ftp):/, (route) => route.abort());
  const siteUrl = pathToFileURL(path.resolve(siteDir, 'index.html')).href;
  const { page, outside, errors, firstAnswerMs } =
    await openPage(context, siteUrl, pathToFileURL(path.resolve(siteDir)).href);

  await check('pasted UTM text shows EPSG:32632 with its area of use', async () => {
    const r = await resultOf(page, 'pasted text');
    assert.equal(await r.getAttribute('data-ok'), 'true');
    assert.equal(await r.getAttribute('data-authority'), 'EPSG');
    assert.match(await r.locator('.system').textContent(), /^EPSG:32632 WGS 84 \/ UTM zone 32N/);
    assert.equal(await r.locator('svg.map rect.area').count(), 1);
    assert.equal(await r.locator('svg.map rect.area').getAttribute('x'), '6');
    assert.match(await r.locator('figcaption').textContent(), /0 to 84 N, 6 to 12 E/);
    assert.match(await r.locator('details pre').textContent(), /catalogue code {2}EPSG:32632/);
  });

  await check('typing changes the answer', async () => {
    await page.fill('#wkt', 'PROJCS["WGS_1984_UTM_Zone_32N",GEOGCS[');
    const r = page.locator('.result[data-file="pasted text"]');
    await r.locator('.reason').waitFor();
    assert.equal(await r.getAttribute('data-ok'), 'false');
    assert.equal(await r.getAttribute('data-code'), '');
    await page.fill('#wkt', lambert93.toString('latin1'));
    await page.waitForSelector('.result[data-file="pasted text"][data-code="2154"]');
  });

  const tab = 'GEOGCS["GCS_Local",\n\tDATUM["D_Local",SPHEROID["S",6378000.0,300.0]],' +
    'PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]';
  const webMercator = utm32.toString('latin1').replace('Transverse_Mercator', 'Mercator_Auxiliary_Sphere');
  // Lambert-93 with another false easting: converts, with no code and the nearest systems.
  const noCode = lambert93.toString('latin1').replace('700000', '700123');
  const bigDeclared = Buffer.alloc(64 * 1024 * 1024 + 1, 0x20);
  const files = [
    { name: 'lambert-93.prj', mimeType: 'text/plain', buffer: lambert93 },
    { name: 'tab.prj', mimeType: 'text/plain', buffer: Buffer.from(tab) },
    { name: 'webmerc.prj', mimeType: 'text/plain', buffer: Buffer.from(webMercator) },
    { name: 'nocode.prj', mimeType: 'text/plain', buffer: Buffer.from(noCode) },
    { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') },
    { name: 'lonely.shp', mimeType: 'application/octet-stream', buffer: Buffer.from([0, 0, 39, 10]) },
    { name: 'lonely.dbf', mimeType: 'application/octet-stream', buffer: Buffer.from([3]) },
    { name: 'paired.shp', mimeType: 'application/octet-stream', buffer: Buffer.from([0, 0, 39, 10]) },
    { name: 'paired.prj', mimeType: 'text/plain', buffer: utm32 },
    {
      name: 'shapefile.zip', mimeType: 'application/zip', buffer: zipOf([
        { name: 'roads/', data: Buffer.alloc(0) },
        { name: 'roads/roads.shp', data: Buffer.alloc(1000, 7), deflate: true },
        { name: 'roads/roads.dbf', data: Buffer.alloc(200, 3) },
        { name: 'roads/roads.prj', data: utm32, deflate: true },
        { name: 'rivers/rivers.prj', data: lambert93 },
      ]),
    },
    {
      name: 'bomb.zip', mimeType: 'application/zip', buffer: zipOf([
        { name: 'declared/huge.prj', data: bigDeclared, deflate: true },
        { name: 'lying/small.prj', data: bigDeclared, deflate: true, size: 300 },
        { name: 'fine.prj', data: utm32, deflate: true },
      ]),
    },
    {
      name: 'damaged.zip', mimeType: 'application/zip', buffer: zipOf([
        { name: 'damaged.prj', data: utm32, deflate: true, damage: true },
        { name: 'secret.prj', data: utm32, flags: 1 },
        { name: 'odd.prj', data: utm32, deflate: true, size: utm32.length + 5 },
      ]),
    },
    { name: 'cut.zip', mimeType: 'application/zip', buffer: zipOf([{ name: 'a.prj', data: utm32 }]).subarray(0, 60) },
    { name: 'empty.zip', mimeType: 'application/zip', buffer: zipOf([{ name: 'a.txt', data: Buffer.from('x') }]) },
  ];
  await page.setInputFiles('#files', files);
  await page.waitForFunction(() => /answers\.$/.test(document.getElementById('status').textContent));

  await check('each input gets its own answer', async () => {
    const names = await page.locator('.result').evaluateAll((rs) => rs.map((r) => r.dataset.file));
    assert.deepEqual(names.sort(), [
      'bomb.zip/declared/huge.prj', 'bomb.zip/fine.prj', 'bomb.zip/lying/small.prj', 'cut.zip',
      'damaged.zip/damaged.prj', 'damaged.zip/odd.prj', 'damaged.zip/secret.prj', 'empty.zip',
      'lambert-93.prj', 'lonely.shp', 'nocode.prj', 'notes.txt', 'paired.prj', 'pasted text',
      'shapefile.zip/rivers/rivers.prj', 'shapefile.zip/roads/roads.prj', 'tab.prj', 'webmerc.prj',
    ]);
  });

  await check('.prj files and the .prj entries of a shapefile zip are identified', async () => {
    for (const [file, code] of [['lambert-93.prj', '2154'], ['paired.prj', '32632'],
      ['shapefile.zip/roads/roads.prj', '32632'], ['shapefile.zip/rivers/rivers.prj', '2154'],
      ['bomb.zip/fine.prj', '32632']]) {
      const r = await resultOf(page, file);
      assert.equal(await r.getAttribute('data-ok'), 'true', file);
      assert.equal(await r.getAttribute('data-authority'), 'EPSG', file);
      assert.equal(await r.getAttribute('data-code'), code, file);
    }
  });

  await check('a failing file shows its reason and marks its place', async () => {
    const r = await resultOf(page, 'tab.prj');
    assert.equal(await r.getAttribute('data-ok'), 'false');
    assert.equal(await r.getAttribute('data-code'), '');
    assert.match(await r.locator('.reason').textContent(),
      /line 2, column 1: a tab stands before the keyword "DATUM"/);
    assert.equal(await r.locator('pre.place mark').textContent(), '\t');
    const w = await resultOf(page, 'webmerc.prj');
    // The file's own reason comes first; its rewrite's follows in the rewrite's box.
    const reason = await w.locator('.reason').first().textContent();
    const [, line, column] = reason.match(/line (\d+), column (\d+): projection "Mercator_Auxiliary_Sphere" is not one of the host's projections/);
    assert.equal(line, '1');
    // The mark stands on the byte the converter names, within the line shown.
    const place = await w.locator('pre.place').textContent();
    const mark = await w.locator('pre.place mark').textContent();
    assert.equal(mark, webMercator[Number(column) - 1]);
    assert.ok(webMercator.includes(place.replace(/^…|…$/g, '')), 'the place is the file\'s text');
  });

  await check('oversized entries, declared or inflated, are refused at the limit', async () => {
    for (const file of ['bomb.zip/declared/huge.prj', 'bomb.zip/lying/small.prj']) {
      const r = await resultOf(page, file);
      assert.equal(await r.getAttribute('data-ok'), 'false');
      assert.match(await r.locator('.error').textContent(), /^larger than 67108864 bytes$/);
    }
  });

  await check('broken, damaged and encrypted archives say so, one answer each', async () => {
    const expected = {
      'cut.zip': /not a zip archive, or a broken one/,
      'damaged.zip/damaged.prj': /broken: the entry's (compressed data is damaged|checksum does not match)/,
      'damaged.zip/secret.prj': /encrypted/,
      'damaged.zip/odd.prj': /broken: the entry holds \d+ bytes, its header says \d+/,
      'empty.zip': /no \.prj file in the archive/,
      'notes.txt': /neither a \.prj file/,
      'lonely.shp': /no lonely\.prj among the files given \(with lonely\.dbf\)/,
    };
    for (const [file, message] of Object.entries(expected)) {
      const r = await resultOf(page, file);
      assert.equal(await r.getAttribute('data-ok'), 'false', file);
      assert.match(await r.locator('.error').textContent(), message, file);
    }
  });

  await check('each answer is the record and summary prjimport writes for the same bytes', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-test-'));
    try {
      // The shapefiles beside them too, whose headers both read.
      for (const file of files.filter((f) => /\.(shp|shx|dbf)$/.test(f.name))) {
        fs.writeFileSync(path.join(folder, file.name), file.buffer);
      }
      for (const file of files.filter((f) => f.name.endsWith('.prj'))) {
        fs.writeFileSync(path.join(folder, file.name), file.buffer);
        const tool = (args) => {
          try {
            return execFileSync(path.resolve(prjimport), args, { cwd: folder, encoding: 'utf8' });
          } catch (e) {
            return e.stdout;  // a file that does not convert ends the tool with status 1
          }
        };
        const r = await resultOf(page, file.name);
        // The page shows the tool's summary without its pointers to the tool's own options.
        assert.equal(await r.locator('details.summary pre').textContent(),
          tool([file.name]).replace(' (prjimport --projections lists them)', ''), file.name);
        await r.locator('button.copy-json').click();
        await page.waitForFunction(() => document.getElementById('status').textContent === 'Copied.');
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(copied + '\n', tool(['--json', file.name]), file.name);
        await page.evaluate(() => { document.getElementById('status').textContent = ''; });
      }
      const nearest = await resultOf(page, 'nocode.prj');
      assert.equal(await nearest.getAttribute('data-ok'), 'true');
      assert.equal(await nearest.getAttribute('data-code'), '');
      assert.match(await nearest.locator('.no-code').textContent(), /^Why no code: /);
      assert.match(await nearest.locator('.candidates li').first().textContent(),
        /^EPSG:2154 "RGF93 v1 \/ Lambert-93" — differs in False_Easting/);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  await check('the ESRI .prj downloaded is the text of a converted file', async () => {
    const r = await resultOf(page, 'shapefile.zip/roads/roads.prj');
    const [download] = await Promise.all([page.waitForEvent('download'),
      r.locator('button.download').click()]);
    assert.equal(download.suggestedFilename(), 'roads.prj');
    const saved = fs.readFileSync(await download.path());
    assert.ok(saved.equals(utm32));
    // A file that converts neither as written nor after its rewrite has no ESRI text.
    const failed = await resultOf(page, 'webmerc.prj');
    assert.ok(await failed.locator('button.download').isDisabled());
    assert.ok(!(await failed.locator('button.copy-json').isDisabled()));
  });

  await check('the inputs and every button are labelled and reached with the keyboard', async () => {
    assert.equal(await page.getByLabel(/Paste or type ESRI WKT/).getAttribute('id'), 'wkt');
    assert.equal(await page.getByLabel(/Choose .prj files/).getAttribute('id'), 'files');
    const unlabelled = await page.locator('.result button:not([aria-label])').count();
    assert.equal(unlabelled, 0);
    await page.focus('#wkt');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'files');
  });

  await page.locator('.result[data-file="tab.prj"]').scrollIntoViewIfNeeded();
  await page.screenshot({ path: screenshot, fullPage: true });

  await check('thousands of files each get an answer, in slices', async () => {
    const many = Array.from({ length: 3000 }, (_, i) => ({
      name: `many-${String(i).padStart(4, '0')}.prj`, mimeType: 'text/plain',
      buffer: i % 10 === 9 ? Buffer.from('PROJCS[') : utm32,
    }));
    // Tasks of the page's own work, from the files' arrival on (not the test's handing over).
    await page.evaluate(() => {
      window.tasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.tasks.push([e.startTime, e.duration]);
      }).observe({ type: 'longtask' });
      document.getElementById('files').addEventListener('change', () => {
        window.filesArrived = performance.now();
      }, { once: true });
    });
    const started = Date.now();
    await page.setInputFiles('#files', many);
    await page.waitForFunction(() => /answers\.$/.test(document.getElementById('status').textContent),
      null, { timeout: 120000 });
    const ms = Date.now() - started;
    // So many answers are rows of the table, each card shown on demand.
    assert.equal(await page.locator('tr.row[data-file^="many-"]').count(), 3000);
    assert.equal(await page.locator('tr.row[data-file^="many-"][data-ok="false"]').count(), 300);
    assert.equal(await page.locator('.result[data-file^="many-"]').count(), 0);
    const longest = await page.evaluate(() => Math.max(0, ...window.tasks
      .filter(([start]) => start >= window.filesArrived).map(([, duration]) => duration)));
    console.log(`      3000 files answered in ${ms} ms; the page's longest task ${Math.round(longest)} ms`);
  });

  // The answers of a set of files given, once the page says it has answered them all.
  async function give(list) {
    await page.setInputFiles('#files', list);
    await page.waitForFunction(() => /answers?\.$/.test(document.getElementById('status').textContent),
      null, { timeout: 120000 });
  }

  // A file that converts only after its rewrite into ESRI's form, one of a projection the
  // host has no type for, and one cut off.
  const wgs84Authority = 'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,' +
    'AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0],' +
    'UNIT["degree",0.0174532925199433],AUTHORITY["EPSG","4326"]]';
  const rdNew = 'PROJCS["Amersfoort_RD_New",GEOGCS["GCS_Amersfoort",DATUM["D_Amersfoort",' +
    'SPHEROID["Bessel_1841",6377397.155,299.1528128]],PRIMEM["Greenwich",0.0],' +
    'UNIT["Degree",0.0174532925199433]],PROJECTION["Double_Stereographic"],' +
    'PARAMETER["False_Easting",155000.0],PARAMETER["False_Northing",463000.0],' +
    'PARAMETER["Central_Meridian",5.38763888888889],PARAMETER["Scale_Factor",0.9999079],' +
    'PARAMETER["Latitude_Of_Origin",52.15616055555555],UNIT["Meter",1.0]]';

  // What prjimport writes, and says on standard error, for files ({name, buffer}) together.
  function toolRun(list, args) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-test-'));
    try {
      for (const f of list) fs.writeFileSync(path.join(folder, f.name), f.buffer);
      const run = spawnSync(path.resolve(prjimport), [...args, ...list.map((f) => f.name)],
        { cwd: folder, encoding: 'utf8', maxBuffer: 1 << 30 });
      return { stdout: run.stdout, stderr: run.stderr };
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  // The first line of the tool's summary of one file, without the file's name: the headline.
  function toolHeadline(name, bytes) {
    return toolAnswer(name, bytes, []).split('\n', 1)[0].slice(name.length + 2);
  }

  await check('one rewritten file is headlined by its system, its changes folded', async () => {
    await give([{ name: 'wgs84.prj', mimeType: 'text/plain', buffer: Buffer.from(wgs84Authority) }]);
    const r = await resultOf(page, 'wgs84.prj');
    const headline = await r.locator('.headline').textContent();
    assert.equal(headline, toolHeadline('wgs84.prj', Buffer.from(wgs84Authority)));
    assert.match(headline, /^EPSG:4326 WGS 84 — after rewriting into ESRI's form \(3 changes\)$/);
    assert.equal(await r.getAttribute('data-how'), 'after rewriting');
    const folded = r.locator('details.changes-folded');
    assert.equal(await folded.count(), 1);
    assert.equal(await folded.evaluate((d) => d.open), false);
    assert.equal(await folded.locator('summary').textContent(), '3 changes');
    assert.equal(await folded.locator('.changes li').count(), 3);
    // One file needs no table: its card is the answer.
    assert.equal(await page.locator('#overview').isHidden(), true);
  });

  await check('a system the host cannot hold is the headline, and no option of the tool is shown', async () => {
    await give([{ name: 'rd.prj', mimeType: 'text/plain', buffer: Buffer.from(rdNew) }]);
    const r = await resultOf(page, 'rd.prj');
    assert.equal(await r.locator('.headline').textContent(),
      'EPSG:28992 Amersfoort / RD New — the host has no projection type for Double_Stereographic');
    assert.equal(await r.getAttribute('data-how'), 'host cannot hold');
    // The tool's own summary says where its option lists the projections; the page does not.
    assert.match(toolAnswer('rd.prj', Buffer.from(rdNew), []), /prjimport --projections/);
    await r.locator('details.summary').evaluate((d) => { d.open = true; });
    const text = await page.locator('main').innerText();
    assert.doesNotMatch(text, /prjimport --|--projections/);
    assert.match(text, /is not one of the host's projections/);
  });

  await check('many files: the tool\'s tally, a filter of those that need a look, one row a file and its CSV', async () => {
    const kinds = [utm32, Buffer.from(wgs84Authority), Buffer.from(rdNew), Buffer.from('PROJCS['),
      Buffer.from(noCode), lambert93];
    const mix = Array.from({ length: 300 }, (_, i) => ({
      name: `mix-${String(i).padStart(3, '0')}.prj`, mimeType: 'text/plain', buffer: kinds[i % kinds.length],
    }));
    await give(mix);
    const rows = page.locator('#answers tr.row');
    assert.equal(await rows.count(), 300);
    // So many files get no card until one is asked for.
    assert.equal(await page.locator('.result:not(.typed)').count(), 0);
    const order = await rows.evaluateAll((rs) => rs.map((r) => r.dataset.file));
    assert.deepEqual([...order].sort(), mix.map((f) => f.name));
    const inOrder = order.map((name) => mix.find((f) => f.name === name));

    const csv = toolRun(inOrder, ['--format', 'csv']);
    const closing = csv.stderr.trim().split('\n').pop();
    assert.match(closing, /^prjimport: 300 files: 200 named \(100 as written, 50 after rewriting, 50 the host cannot hold\)/);
    assert.equal('prjimport: ' + await page.locator('#tally').textContent(), closing);

    const lookRecords = toolRun(inOrder, ['--json', '--needs-look']).stdout.trim().split('\n')
      .map((line) => JSON.parse(line).file);
    assert.equal(lookRecords.length, 200);
    assert.equal(await page.locator('#look-count').textContent(), String(lookRecords.length));
    const shownRows = () => rows.evaluateAll((rs) => rs.filter((r) => getComputedStyle(r).display !== 'none')
      .map((r) => r.dataset.file));
    assert.equal((await shownRows()).length, 300);
    await page.locator('#needs-look').check();
    assert.deepEqual(await shownRows(), lookRecords);

    const downloaded = async () => {
      const [download] = await Promise.all([page.waitForEvent('download'),
        page.locator('#download-csv').click()]);
      return fs.readFileSync(await download.path());
    };
    const lookCsv = toolRun(inOrder, ['--format', 'csv', '--needs-look']).stdout;
    assert.ok((await downloaded()).equals(Buffer.from(lookCsv)), 'the rows that need a look');
    await page.locator('#needs-look').uncheck();
    const all = await downloaded();
    assert.ok(all.equals(Buffer.from(csv.stdout)), 'every row, as prjimport --format csv writes them');
    assert.equal(all.toString().trim().split('\n').length, 301);

    // A row's card, on demand: the answer the card of one file gives.
    const rewritten = page.locator('#answers tr.row[data-file="mix-001.prj"]');
    assert.equal(await rewritten.locator('td.answer-system').textContent(), 'EPSG:4326 WGS 84');
    assert.equal(await rewritten.locator('td.how').textContent(), 'after rewriting into ESRI\'s form (3 changes)');
    await rewritten.locator('button.show').click();
    const card = await resultOf(page, 'mix-001.prj');
    assert.equal(await card.locator('.headline').textContent(), toolHeadline('mix-001.prj', Buffer.from(wgs84Authority)));
    assert.equal(await card.locator('details.changes-folded').count(), 1);
    await page.locator('#answers tr.row[data-file="mix-002.prj"] button.show').click();
    assert.equal(await page.locator('.result:not(.typed)').count(), 1, 'one card on demand at a time');
    await resultOf(page, 'mix-002.prj');
  });

  async function errorOf(file) {
    const r = await resultOf(page, file);
    assert.equal(await r.getAttribute('data-ok'), 'false', file);
    return r.locator('.error').textContent();
  }

  // What prjimport writes for one file of these bytes: its summary, or its JSON record.
  function toolAnswer(name, bytes, args) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-test-'));
    try {
      fs.writeFileSync(path.join(folder, name), bytes);
      return execFileSync(path.resolve(prjimport), [...args, name],
        { cwd: folder, encoding: 'utf8', maxBuffer: 1 << 30 });
    } catch (e) {
      return e.stdout;  // a file that does not convert ends the tool with status 1
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  await check('a large ArcInfo keyword file is read off the page\'s thread and answered as prjimport answers it', async () => {
    // The converter is not on the page's thread: only its workers load it.
    assert.equal(await page.evaluate(() => typeof window.createConverter), 'undefined');
    assert.equal(page.workers().length, 2);
    const keywords = Buffer.from('Projection LAMBERT\nDatum NAD83\nUnits METERS\nParameters\n' +
      '0\n'.repeat(1 << 20));
    // A timer of the page's, from the file's arrival on (not the test's handing it over).
    await page.evaluate(() => {
      window.ticks = [];
      document.getElementById('files').addEventListener('change', () => {
        window.ticker = setInterval(() => window.ticks.push(performance.now()), 20);
      }, { once: true });
    });
    await page.setInputFiles('#files', [{ name: 'keywords.prj', mimeType: 'text/plain', buffer: keywords }]);
    // Typing is answered while the file is read.
    await page.fill('#wkt', lambert93.toString('latin1'));
    await page.waitForSelector('.result[data-file="pasted text"][data-code="2154"]');
    const typedFirst = await page.locator('.result[data-file="keywords.prj"]').count() === 0;
    await page.waitForFunction(() => /answers?\.$/.test(document.getElementById('status').textContent),
      null, { timeout: 120000 });
    const [ticks, longestGap] = await page.evaluate(() => {
      clearInterval(window.ticker);
      const t = window.ticks;
      return [t.length, Math.max(0, ...t.slice(1).map((at, i) => at - t[i]))];
    });
    console.log(`      ${ticks} ticks of a 20 ms timer while the file was read, at most ${Math.round(longestGap)} ms apart; ` +
      `typing answered ${typedFirst ? 'before' : 'after'} the file`);
    assert.ok(longestGap < 1000, `the page stood still for ${Math.round(longestGap)} ms`);

    const r = await resultOf(page, 'keywords.prj');
    const summary = toolAnswer('keywords.prj', keywords, []);
    const shown = await r.locator('details pre').textContent();
    assert.ok(summary.startsWith(shown), 'the summary shown is the tool\'s');
    if (shown.length < summary.length) {
      assert.equal(await r.locator('details p.more').textContent(),
        `… and ${summary.length - shown.length} more characters, which the page does not show`);
    }
    const json = toolAnswer('keywords.prj', keywords, ['--json']);
    await r.locator('button.copy-json').click();
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Copied.');
    const digest = (text) => crypto.createHash('sha256').update(text).digest('hex');
    const copied = await page.evaluate(async () => {
      const text = await navigator.clipboard.readText();
      const hash = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text + '\n'));
      return Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
    });
    assert.equal(copied, digest(json), 'the JSON record copied is the tool\'s');
    // What is shown is the record's, its long lists cut.
    const record = JSON.parse(json);
    assert.equal(await r.getAttribute('data-ok'), String(record.ok));
    if (record.rewrite && record.rewrite.changes.length > 200) {
      assert.equal(await r.locator('.changes li:not(.more)').count(), 200);
      assert.equal(await r.locator('.changes li.more').textContent(),
        `… and ${record.rewrite.changes.length - 200} more, in the JSON record`);
    }
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
  });

  await check('an exception in the converter is said in a sentence, and the next file converts', async () => {
    // A small file first, for which the converter lets go of the room it kept for the large
    // one; then each worker's memory is taken but for 640 bytes: room for the name and the 402
    // bytes of the file, not for its conversion.
    await give([{ name: 'small.prj', mimeType: 'text/plain', buffer: utm32 }]);
    try {
      for (const worker of page.workers()) {
        await worker.evaluate(() => {
          const m = self.converter;
          self.held = [];
          let room = 0;
          for (const size of [64 << 20, 1 << 20, 64 << 10, 640, 256, 16, 1]) {
            for (let p = m._malloc(size); p; p = m._malloc(size)) {
              self.held.push(p);
              if (size === 640 && !room) room = p;
            }
          }
          m._free(room);
          self.held.splice(self.held.indexOf(room), 1);
        });
      }
      await give([{ name: 'starved.prj', mimeType: 'text/plain', buffer: utm32 }]);
      assert.equal(await errorOf('starved.prj'),
        'out of memory: converting this file needs more than the 2147483648 bytes of memory the page may use');
    } finally {
      for (const worker of page.workers()) {
        await worker.evaluate(() => { for (const p of self.held || []) self.converter._free(p); self.held = []; });
      }
    }
    await give([{ name: 'fed.prj', mimeType: 'text/plain', buffer: utm32 }]);
    assert.equal(await (await resultOf(page, 'fed.prj')).getAttribute('data-code'), '32632');
  });

  await check('a fault of the WebAssembly is said in a sentence, and the converter is started anew', async () => {
    for (const worker of page.workers()) {
      await worker.evaluate(() => {
        self.converter._prj_convert = () => { throw new WebAssembly.RuntimeError('unreachable'); };
      });
    }
    await give([{ name: 'trapped.prj', mimeType: 'text/plain', buffer: utm32 },
      { name: 'after.prj', mimeType: 'text/plain', buffer: utm32 }]);
    assert.equal(await errorOf('trapped.prj'), 'the converter stopped: unreachable; the page started it anew');
    assert.equal(await (await resultOf(page, 'after.prj')).getAttribute('data-code'), '32632');
    // The text area's worker, faulted and started anew likewise (one input event, since the
    // answer to a second would come from the module started anew).
    await page.evaluate((text) => {
      const area = document.getElementById('wkt');
      area.value = text;
      area.dispatchEvent(new Event('input'));
    }, utm32.toString('latin1'));
    await page.waitForSelector('.result[data-file="pasted text"] .error');
    assert.equal(await errorOf('pasted text'), 'the converter stopped: unreachable; the page started it anew');
    await page.fill('#wkt', lambert93.toString('latin1'));
    await page.waitForSelector('.result[data-file="pasted text"][data-code="2154"]');
  });

  await check('an archive whose entries share bytes is refused, in one answer', async () => {
    const zeros = { name: 'e0000.prj', data: Buffer.alloc(1 << 20), deflate: true };
    const stored = (name) => ({ name, data: utm32 });
    await give([
      // Every entry of the central directory points at one entry's bytes.
      { name: 'one-body.zip', mimeType: 'application/zip', buffer: zipOf([zeros],
        Array.from({ length: 3000 }, (_, i) => ({ name: `e${String(i).padStart(4, '0')}.prj`, of: 0 }))) },
      // The second entry's header lies inside the first's data.
      { name: 'inside.zip', mimeType: 'application/zip', buffer: zipOf([stored('a.prj')],
        [{ name: 'a.prj', of: 0 }, { name: 'b.prj', of: 0, shift: 100 }]) },
      // The first entry's local header claims an extra field that runs into the second entry.
      { name: 'extra.zip', mimeType: 'application/zip', buffer: zipOf([
        { name: 'a.prj', data: utm32, localExtra: 40 }, stored('b.prj')]) },
    ]);
    const names = await page.locator('.result:not(.typed)').evaluateAll((rs) => rs.map((r) => r.dataset.file));
    assert.deepEqual(names, ['one-body.zip', 'inside.zip', 'extra.zip/a.prj', 'extra.zip/b.prj']);
    const overlap = (a, b) => `refused: its entries "${a}" and "${b}" share bytes of the archive; ` +
      'the page does not read an archive whose entries overlap';
    assert.equal(await errorOf('one-body.zip'), overlap('e0000.prj', 'e0001.prj'));
    assert.equal(await errorOf('inside.zip'), overlap('a.prj', 'b.prj'));
    assert.equal(await errorOf('extra.zip/a.prj'),
      'refused: the entry shares bytes of the archive with the entry after it');
    assert.equal(await (await resultOf(page, 'extra.zip/b.prj')).getAttribute('data-code'), '32632');
  });

  await check('an archive is read within its budget, of bytes inflated and of entries', async () => {
    // Six entries that each inflate beyond the limit, their headers saying 300 bytes: the
    // first three are too large, the fourth passes the archive's 256 MiB.
    const body = zlib.deflateRawSync(Buffer.alloc(64 * 1024 * 1024 + 1));
    const inflating = Array.from({ length: 6 }, (_, i) => ({ name: `big${i + 1}.prj`, body, deflate: true, size: 300 }));
    const listing = [{ name: 'first.prj', data: utm32 },
      ...Array.from({ length: 50000 }, (_, i) => ({ name: `d/${i}.txt`, data: Buffer.alloc(0) })),
      { name: 'last.prj', data: utm32 }];
    await give([
      { name: 'inflating.zip', mimeType: 'application/zip', buffer: zipOf(inflating) },
      { name: 'listing.zip', mimeType: 'application/zip', buffer: zipOf(listing) },
    ]);
    const names = await page.locator('.result:not(.typed)').evaluateAll((rs) => rs.map((r) => r.dataset.file));
    assert.deepEqual(names, ['inflating.zip/big1.prj', 'inflating.zip/big2.prj', 'inflating.zip/big3.prj',
      'inflating.zip', 'listing.zip/first.prj', 'listing.zip']);
    for (const n of [1, 2, 3]) assert.equal(await errorOf(`inflating.zip/big${n}.prj`), 'larger than 67108864 bytes');
    assert.equal(await errorOf('inflating.zip'), 'stopped at its entry "big4.prj": its entries inflate to ' +
      'more than 268435456 bytes in all, the most the page reads of one archive');
    assert.equal(await (await resultOf(page, 'listing.zip/first.prj')).getAttribute('data-code'), '32632');
    assert.equal(await errorOf('listing.zip'),
      'stopped after its first 50000 entries of 50002: the page reads at most 50000 entries of one archive');
  });

  // What prjimport writes for the file named first of files ({name, buffer}) standing together
  // in a folder; a status other than 0 gives what it wrote all the same.
  function toolBeside(list, args) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-test-'));
    try {
      for (const f of list) fs.writeFileSync(path.join(folder, f.name), f.buffer);
      try {
        // Its standard error (a shapefile without a .prj says so there) is not wanted.
        return execFileSync(path.resolve(prjimport), [...args, list[0].name],
          { cwd: folder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      } catch (e) {
        return e.stdout;
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  async function copiedJson(result) {
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await result.locator('button.copy-json').click();
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Copied.');
    return page.evaluate(() => navigator.clipboard.readText());
  }

  await check('a .prj with its .shp: the data\'s box and verdict beside the area of use, as prjimport says', async () => {
    const rgf = Buffer.from('GEOGCS["GCS_RGF_1993",DATUM["D_RGF_1993",SPHEROID["GRS_1980",6378137.0,' +
      '298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]');
    // Each stem's .prj and .shp; a .shx of the same stem stands beside one and is not read.
    const pairs = {
      inside: [{ name: 'inside.prj', buffer: rgf }, { name: 'inside.shp', buffer: shapeOf([2, 45, 3, 46]) },
        { name: 'inside.shx', buffer: shapeOf([100, 10, 101, 11]) }],
      outside: [{ name: 'outside.prj', buffer: rgf }, { name: 'outside.shp', buffer: shapeOf([30, 10, 31, 11]) }],
      // UTM zone 32N coordinates 4000 km east of the zone, in feet or in metres.
      far: [{ name: 'far.prj', buffer: utm32 }, { name: 'far.shp', buffer: shapeOf([5000000, 5000000, 5100000, 5100000]) }],
    };
    await give(Object.values(pairs).flat().map((f) => ({ mimeType: 'application/octet-stream', ...f })));
    const names = await page.locator('.result:not(.typed)').evaluateAll((rs) => rs.map((r) => r.dataset.file));
    assert.deepEqual(names, ['inside.prj', 'outside.prj', 'far.prj']);
    const inside = await resultOf(page, 'inside.prj');
    assert.equal(await inside.locator('.data').getAttribute('data-fits'), 'true');
    assert.equal(await inside.locator('.data .verdict').textContent(), 'x 2 to 3, y 45 to 46: within the area of use');
    assert.equal(await inside.locator('.data-warning').count(), 0);
    // France's area is small: the map is zoomed to it, and the data's box is drawn in degrees.
    const map = inside.locator('svg.map');
    assert.equal(await map.getAttribute('data-zoomed'), 'true');
    const [, , width] = (await map.getAttribute('viewBox')).split(' ').map(Number);
    assert.ok(width < 60, `zoomed to ${width} degrees`);
    const dataBox = map.locator('rect.data-box');
    assert.deepEqual([await dataBox.getAttribute('x'), await dataBox.getAttribute('y'),
      await dataBox.getAttribute('width')], ['2', '-46', '1']);
    const outside = await resultOf(page, 'outside.prj');
    assert.equal(await outside.locator('.data').getAttribute('data-fits'), 'false');
    assert.match(await outside.locator('.data .verdict').textContent(), /: outside the area of use$/);
    assert.match(await outside.locator('.data-warning').textContent(),
      /^the data lies outside the area of use of EPSG:4171 \(RGF93 v1\) \(France\): if the system is right, it lies /);
    assert.equal(await outside.locator('svg.map rect.data-box').count(), 1);
    assert.equal(await outside.locator('.warnings').count(), 0, 'the warning stands with the data only');
    // A projected system's box is in metres: the verdict, without the box on the map.
    const far = await resultOf(page, 'far.prj');
    assert.equal(await far.getAttribute('data-code'), '32632');
    assert.equal(await far.locator('.data').getAttribute('data-fits'), 'false');
    assert.match(await far.locator('.data-warning').textContent(), /outside the area of use of EPSG:32632/);
    assert.equal(await far.locator('svg.map rect.data-box').count(), 0);
    assert.match(await far.locator('.not-drawn').textContent(), /does not project/);
    for (const [stem, list] of Object.entries(pairs)) {
      const r = await resultOf(page, stem + '.prj');
      assert.equal(await r.locator('details pre').textContent(), toolBeside(list, []), stem);
      assert.equal(await copiedJson(r) + '\n', toolBeside(list, ['--json']), stem);
    }
  });

  await check('a zipped .shp is read to its header only, however large its entry', async () => {
    const box = [421184.7, 4982950.4, 578815.3, 5539109.82];
    const large = shapeOf(box, Buffer.alloc(20 * 1000 * 1000));
    const counts = async () => Promise.all(page.workers().map((w) => w.evaluate(() => self.headerBytesInflated)));
    const before = await counts();
    await give([{ name: 'large.zip', mimeType: 'application/zip', buffer: zipOf([
      { name: 'roads/roads.shp', data: large, deflate: true },
      { name: 'roads/roads.prj', data: utm32, deflate: true },
      { name: 'alone/alone.shp', data: large },
    ]) }]);
    const inflated = (await counts()).reduce((sum, n, i) => sum + n - before[i], 0);
    assert.ok(inflated > 0 && inflated < 1000 * 1000, `${inflated} bytes inflated for the header`);
    const r = await resultOf(page, 'large.zip/roads/roads.prj');
    assert.equal(await r.getAttribute('data-code'), '32632');
    assert.equal(await r.locator('.data').getAttribute('data-fits'), 'true');
    const data = JSON.parse(await copiedJson(r)).data;
    assert.deepEqual([data.file, data.bbox, data.fits], ['large.zip/roads/roads.shp', box, true]);
    // A stored entry without its .prj: sliced to its header, and its candidates listed.
    assert.equal(await errorOf('large.zip/alone/alone.shp'), 'no alone.prj in the archive');
    const alone = await resultOf(page, 'large.zip/alone/alone.shp');
    assert.equal(await alone.locator('.extent-candidates li').count(), 10);
  });

  await check('a .shp without its .prj shows its candidates by extent, as prjimport lists them', async () => {
    const alone = [{ name: 'alone.shp', buffer: shapeOf([421184.7, 4982950.4, 578815.3, 5539109.82]) },
      { name: 'alone.dbf', buffer: Buffer.from([3]) }];
    await give(alone.map((f) => ({ mimeType: 'application/octet-stream', ...f })));
    assert.equal(await errorOf('alone.shp'), 'no alone.prj among the files given (with alone.dbf)');
    const r = await resultOf(page, 'alone.shp');
    const tool = JSON.parse(toolBeside(alone, ['--json']));
    assert.ok(tool.data.candidates.length > 0);
    assert.deepEqual(JSON.parse(await copiedJson(r)).data, tool.data);
    const shown = await r.locator('.extent-candidates li').allTextContents();
    assert.deepEqual(shown, tool.data.candidates.map((c) => `${c.authority}:${c.code} "${c.name}"` +
      (c.deprecated ? ' (deprecated)' : '') + ` (${c.area})`));
    assert.match(await r.locator('.extent-candidates h3').textContent(),
      new RegExp(`^Candidates by extent \\(${shown.length} of ${tool.data.held} whose area of use holds the data`));
    // The summary is the tool's for the shapefile.
    assert.equal(await r.locator('details pre').textContent(), toolBeside(alone, []));
  });

  await check('nothing was asked of the network and no script failed', async () => {
    assert.deepEqual(outside, []);
    assert.deepEqual(errors, []);
  });

  // The same site from a static server answers as well.
  await check('the page answers from a static server too', async () => {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
    const server = http.createServer((request, response) => {
      const file = path.join(path.resolve(siteDir),
        decodeURIComponent(new URL(request.url, 'http://x').pathname));
      if (!file.startsWith(path.resolve(siteDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'text/plain' });
      response.end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${server.address().port}/`;
    const served = await browser.newContext();
    await served.route(/^(https?|wss?|ftp):/, (route) =>
      route.request().url().startsWith(origin) ? route.continue() : route.abort());
    try {
      const run = await openPage(served, origin + 'index.html', origin);
      assert.deepEqual(run.outside, []);
      assert.deepEqual(run.errors, []);
    } finally {
      await served.close();
      server.close();
    }
  });

  const size = siteBytes(siteDir);
  console.log(`site size: ${size} bytes (${(size / 1e6).toFixed(2)} MB; at most ${maxSiteBytes / 1e6} MB)`);
  console.log(`first answer: ${firstAnswerMs} ms after opening the page (at most ${maxFirstAnswerMs} ms)`);
  await check('the site is small and answers quickly', async () => {
    assert.ok(size <= maxSiteBytes, `${size} bytes`);
    assert.ok(firstAnswerMs <= maxFirstAnswerMs, `${firstAnswerMs} ms`);
  });
} finally {
  await browser.close();
}

if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('every check passed');
