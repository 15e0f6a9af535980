// The page: hands each text, file and archive entry to the converter (prjimport's library,
// built to WebAssembly) and shows the JSON record it returns. Files are read here; nothing is
// sent anywhere. Work goes in slices, so that the page answers while thousands of files are
// read.
'use strict';

(function () {
  const wktArea = document.getElementById('wkt');
  const fileInput = document.getElementById('files');
  const drop = document.getElementById('drop');
  const statusLine = document.getElementById('status');
  const results = document.getElementById('results');

  let converter = null;  // the WebAssembly module, once loaded
  let maxBytes = 0;      // the tool's size limit of one input
  const latin1 = new TextDecoder('windows-1252');
  const utf8 = new TextDecoder('utf-8');
  const utf8Strict = new TextDecoder('utf-8', { fatal: true });

  // ---- the converter ------------------------------------------------------------------

  // A name as the converter takes it: Latin-1 bytes where every character is one, which the
  // record gives back as UTF-8; UTF-8 otherwise.
  function nameBytes(name) {
    const bytes = [];
    for (const ch of name) {
      const code = ch.codePointAt(0);
      if (code > 0xff) return new TextEncoder().encode(name);
      bytes.push(code);
    }
    return Uint8Array.from(bytes);
  }

  function withBytes(bytes, use) {
    const pointer = converter._malloc(Math.max(bytes.length, 1));
    try {
      converter.HEAPU8.set(bytes, pointer);
      return use(pointer);
    } finally {
      converter._free(pointer);
    }
  }

  function withName(name, use) {
    const bytes = nameBytes(name);
    const withNul = new Uint8Array(bytes.length + 1);
    withNul.set(bytes);
    return withBytes(withNul, use);
  }

  // The answer of the last call: the JSON record (as prjimport --json writes it, and read)
  // and the summary prjimport writes.
  function answer(recordPointer) {
    const json = converter.UTF8ToString(recordPointer);
    return {
      json,
      record: JSON.parse(json),
      summary: converter.UTF8ToString(converter._prj_summary()),
    };
  }

  function convertBytes(name, bytes) {
    return withName(name, (namePointer) => withBytes(bytes, (textPointer) =>
      answer(converter._prj_convert(namePointer, textPointer, bytes.length))));
  }

  function unread(name, error) {
    return withName(name, (namePointer) => withName(error, (errorPointer) =>
      answer(converter._prj_unread(namePointer, errorPointer))));
  }

  function tooLarge(name) {
    return withName(name, (namePointer) => answer(converter._prj_too_large(namePointer)));
  }

  function isSidecar(name) {
    return withName(name, (namePointer) => converter._prj_is_sidecar(namePointer) === 1);
  }

  // ---- the world map ------------------------------------------------------------------

  // The coastlines as one SVG path in degrees (x east, y south), drawn once and used by
  // every map.
  function drawCoastlines() {
    const topology = window.landTopology;
    if (!topology) return;
    const [sx, sy] = topology.transform.scale;
    const [tx, ty] = topology.transform.translate;
    const parts = [];
    for (const arc of topology.arcs) {
      let x = 0;
      let y = 0;
      let last = null;
      for (const [dx, dy] of arc) {
        x += dx;
        y += dy;
        const lon = tx + x * sx;
        const lat = ty + y * sy;
        // A step across the antimeridian starts the line anew on the other side.
        const jump = last === null || Math.abs(lon - last) > 180;
        parts.push((jump ? 'M' : 'L') + lon.toFixed(2) + ' ' + (-lat).toFixed(2));
        last = lon;
      }
    }
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('class', 'defs');
    svg.innerHTML = '<defs><path id="land" d="' + parts.join('') + '"/></defs>';
    document.body.appendChild(svg);
  }

  function mapOf(area) {
    const svgNs = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(svgNs, 'svg');
    svg.setAttribute('viewBox', '-180 -90 360 180');
    svg.setAttribute('class', 'map');
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', 'World map with the area of use: ' + area.name + ', ' +
      area.south + ' to ' + area.north + ' N, ' + area.west + ' to ' + area.east + ' E');
    const frame = document.createElementNS(svgNs, 'rect');
    Object.entries({ x: -180, y: -90, width: 360, height: 180, class: 'sea' })
      .forEach(([k, v]) => frame.setAttribute(k, v));
    svg.appendChild(frame);
    const land = document.createElementNS(svgNs, 'use');
    land.setAttribute('href', '#land');
    land.setAttribute('class', 'land');
    svg.appendChild(land);
    // A box across the antimeridian (west east of east) is drawn as its two halves.
    const spans = area.west <= area.east ? [[area.west, area.east]]
      : [[area.west, 180], [-180, area.east]];
    for (const [west, east] of spans) {
      const box = document.createElementNS(svgNs, 'rect');
      box.setAttribute('x', west);
      box.setAttribute('y', -area.north);
      box.setAttribute('width', Math.max(east - west, 0.5));
      box.setAttribute('height', Math.max(area.north - area.south, 0.5));
      box.setAttribute('class', 'area');
      svg.appendChild(box);
    }
    return svg;
  }

  // ---- one answer ---------------------------------------------------------------------

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function codeText(crs) {
    return crs.authority + ':' + crs.code + ' ' + crs.name + (crs.deprecated ? ' (deprecated)' : '');
  }

  // Decodes bytes as UTF-8 when they are, else as Latin-1, as the converter reads names.
  function decoderOf(bytes) {
    try {
      utf8Strict.decode(bytes);
      return utf8;
    } catch (e) {
      return latin1;
    }
  }

  // The line of the text where the converter stood, with the byte at column marked.
  function placeOf(bytes, line, column) {
    let start = 0;
    for (let n = 1; n < line && start < bytes.length; ++n) {
      const end = bytes.indexOf(10, start);
      if (end < 0) { start = bytes.length; break; }
      start = end + 1;
    }
    let stop = bytes.indexOf(10, start);
    if (stop < 0) stop = bytes.length;
    const at = Math.min(start + column - 1, stop);
    const from = Math.max(start, at - 80);
    const to = Math.min(stop, at + 80);
    const decoder = decoderOf(bytes.subarray(start, stop));
    const pre = element('pre', 'place');
    pre.appendChild(document.createTextNode((from > start ? '…' : '') +
      decoder.decode(bytes.subarray(from, at))));
    const mark = element('mark', null, at < stop ? decoder.decode(bytes.subarray(at, at + 1))
      : '\u2038');
    mark.title = 'line ' + line + ', column ' + column;
    pre.appendChild(mark);
    pre.appendChild(document.createTextNode(decoder.decode(bytes.subarray(at + 1, to)).replace(/\r$/, '') +
      (to < stop ? '…' : '')));
    return pre;
  }

  function failureOf(failure, bytes) {
    const box = element('div', 'failure');
    box.appendChild(element('p', 'reason', 'Not converted, line ' + failure.line + ', column ' +
      failure.column + ': ' + failure.reason));
    if (bytes) box.appendChild(placeOf(bytes, failure.line, failure.column));
    return box;
  }

  function listOf(className, heading, items) {
    const box = element('div', className);
    box.appendChild(element('h3', null, heading));
    const list = element('ul');
    for (const item of items) list.appendChild(element('li', null, item));
    box.appendChild(list);
    return box;
  }

  function candidateText(c) {
    const differs = c.differs && c.differs.length ? ' — differs in ' + c.differs.join(', ') : '';
    return c.authority + ':' + c.code + ' "' + c.name + '"' + differs;
  }

  // The system found, its map, and what the record says of it.
  function systemOf(record, bytes) {
    const parts = [];
    if (record.error) {
      parts.push(element('p', 'error', record.error));
    } else if (record.failure) {
      parts.push(failureOf(record.failure, bytes));
    } else if (record.crs) {
      parts.push(element('p', 'system', codeText(record.crs)));
      if (record.crs.replaced_by) {
        parts.push(element('p', 'replaced', 'replaced by ' + record.crs.replaced_by
          .map((r) => r.authority + ':' + r.code + ' ' + r.name).join('; ')));
      }
      const area = record.crs.area;
      if (area) {
        const figure = element('figure', 'area-of-use');
        figure.appendChild(mapOf(area));
        figure.appendChild(element('figcaption', null, 'Area of use: ' + area.name + ' (' +
          area.south + ' to ' + area.north + ' N, ' + area.west + ' to ' + area.east + ' E)'));
        parts.push(figure);
      }
    } else if (record.ok) {
      parts.push(element('p', 'system none', 'Converted, but no catalogue system matches'));
    }
    if (record.no_code) parts.push(element('p', 'no-code', 'Why no code: ' + record.no_code));
    if (record.candidates && record.candidates.length) {
      parts.push(listOf('candidates', record.no_code ? 'Nearest systems' : 'Same definition',
        record.candidates.map(candidateText)));
    }
    if (record.warnings && record.warnings.length) {
      parts.push(listOf('warnings', 'Warnings', record.warnings));
    }
    if (record.notes && record.notes.length) parts.push(listOf('notes', 'Notes', record.notes));
    return parts;
  }

  // The second reading, which writes a rejected file anew in ESRI form, when the record has one.
  function rewriteOf(rewrite) {
    const box = element('section', 'rewrite');
    box.appendChild(element('h3', null, 'After the rewrite into ESRI form'));
    if (rewrite.changes && rewrite.changes.length) {
      box.appendChild(listOf('changes', 'Changes', rewrite.changes.map((c) =>
        'line ' + c.line + ', column ' + c.column + ': ' + c.change)));
    }
    const shown = { ok: rewrite.ok, crs: rewrite.crs, failure: rewrite.failure };
    if (rewrite.failure && !rewrite.failure.line) {
      const failure = rewrite.failure;
      box.appendChild(element('p', 'reason', 'Not rewritten: ' + (typeof failure === 'string'
        ? failure : failure.reason || JSON.stringify(failure))));
    } else {
      for (const part of systemOf(shown, rewrite.text ? new TextEncoder().encode(rewrite.text)
        : null)) box.appendChild(part);
    }
    if (rewrite.text) box.appendChild(element('pre', 'esri-wkt', rewrite.text));
    return box;
  }

  // Bytes of a text the record wrote: Latin-1 where every character is one, as .prj files are.
  function prjBytes(text) {
    return nameBytes(text);
  }

  function copyText(text, button) {
    const done = () => {
      button.dataset.copied = 'true';
      statusLine.textContent = 'Copied.';
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, () => fallbackCopy(text, done));
    } else {
      fallbackCopy(text, done);
    }
  }

  function fallbackCopy(text, done) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'offscreen';
    document.body.appendChild(area);
    area.select();
    document.execCommand('copy');
    area.remove();
    done();
  }

  function baseName(path) {
    const name = path.split('/').pop() || 'projection';
    return name.replace(/\.[^.]*$/, '') || name;
  }

  // The ESRI WKT of an answer: the rewrite's text, else the text of a file that converted.
  async function esriWktOf(item) {
    const rewrite = item.answer.record.rewrite;
    if (rewrite && rewrite.text) return { text: rewrite.text, bytes: prjBytes(rewrite.text) };
    const bytes = await item.read();
    return { text: decoderOf(bytes).decode(bytes), bytes };
  }

  function buttonsOf(item) {
    const record = item.answer.record;
    const hasWkt = (record.rewrite && record.rewrite.text) || (record.ok && item.read);
    const bar = element('div', 'actions');
    const copyJson = element('button', 'copy-json', 'Copy JSON record');
    copyJson.type = 'button';
    copyJson.setAttribute('aria-label', 'Copy the JSON record of ' + item.name);
    copyJson.addEventListener('click', () => copyText(item.answer.json, copyJson));
    bar.appendChild(copyJson);
    const copyWkt = element('button', 'copy-wkt', 'Copy ESRI WKT');
    copyWkt.type = 'button';
    copyWkt.setAttribute('aria-label', 'Copy the ESRI WKT of ' + item.name);
    const download = element('button', 'download', 'Download ESRI .prj');
    download.type = 'button';
    download.setAttribute('aria-label', 'Download the ESRI .prj of ' + item.name);
    if (!hasWkt) {
      copyWkt.disabled = true;
      download.disabled = true;
    }
    copyWkt.addEventListener('click', async () => copyText((await esriWktOf(item)).text, copyWkt));
    download.addEventListener('click', async () => {
      const wkt = await esriWktOf(item);
      const url = URL.createObjectURL(new Blob([wkt.bytes], { type: 'application/octet-stream' }));
      const link = element('a');
      link.href = url;
      link.download = baseName(item.name) + '.prj';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    });
    bar.appendChild(copyWkt);
    bar.appendChild(download);
    return bar;
  }

  // One answer as an element of class "result"; bytes, when given, show where a read failed.
  function resultOf(item, bytes) {
    const record = item.answer.record;
    const crs = record.crs;
    const box = element('article', 'result');
    box.dataset.file = item.name;
    box.dataset.ok = record.ok ? 'true' : 'false';
    box.dataset.authority = crs ? crs.authority : '';
    box.dataset.code = crs ? String(crs.code) : '';
    box.setAttribute('aria-label', item.name);
    box.appendChild(element('h2', 'file', item.name));
    for (const part of systemOf(record, bytes)) box.appendChild(part);
    if (record.rewrite) box.appendChild(rewriteOf(record.rewrite));
    const details = element('details', 'summary');
    details.appendChild(element('summary', null, 'As prjimport reports it'));
    details.appendChild(element('pre', null, item.answer.summary));
    box.appendChild(details);
    box.appendChild(buttonsOf(item));
    return box;
  }

  // ---- zip archives -------------------------------------------------------------------
  // Read with the browser's own inflater (DecompressionStream "deflate-raw"): only the
  // central directory and the .prj entries are read, one entry at a time, each stopped at
  // the size limit however much it would inflate to.

  class ZipError extends Error {}

  async function bytesOfSlice(file, start, end) {
    return new Uint8Array(await file.slice(start, end).arrayBuffer());
  }

  function view(bytes) {
    return new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }

  function bigNumber(v, offset) {
    const n = v.getBigUint64(offset, true);
    if (n > BigInt(Number.MAX_SAFE_INTEGER)) throw new ZipError('broken: a size beyond any file');
    return Number(n);
  }

  // The archive's entries from its central directory.
  async function zipEntries(file) {
    const tailLength = Math.min(file.size, 22 + 65535);
    const tail = await bytesOfSlice(file, file.size - tailLength, file.size);
    const t = view(tail);
    let end = -1;
    for (let i = tail.length - 22; i >= 0; --i) {
      if (t.getUint32(i, true) === 0x06054b50) { end = i; break; }
    }
    if (end < 0) throw new ZipError('not a zip archive, or a broken one: it has no central directory');
    let count = t.getUint16(end + 10, true);
    let size = t.getUint32(end + 12, true);
    let offset = t.getUint32(end + 16, true);
    if (t.getUint16(end + 4, true) !== 0 || t.getUint16(end + 6, true) !== 0) {
      throw new ZipError('an archive split over several files, which the page does not read');
    }
    if (count === 0xffff || size === 0xffffffff || offset === 0xffffffff) {
      // ZIP64: the locator stands just before the end record.
      const locator = end - 20;
      if (locator < 0 || t.getUint32(locator, true) !== 0x07064b50) {
        throw new ZipError('broken: its ZIP64 end record is missing');
      }
      const at = bigNumber(t, locator + 8);
      const record = view(await bytesOfSlice(file, at, at + 56));
      if (record.byteLength < 56 || record.getUint32(0, true) !== 0x06064b50) {
        throw new ZipError('broken: its ZIP64 end record is missing');
      }
      count = bigNumber(record, 32);
      size = bigNumber(record, 40);
      offset = bigNumber(record, 48);
    }
    if (offset + size > file.size) throw new ZipError('broken: its central directory lies beyond its end');
    if (size > maxBytes) {
      throw new ZipError('its central directory is larger than ' + maxBytes + ' bytes');
    }
    const directory = await bytesOfSlice(file, offset, offset + size);
    const d = view(directory);
    const entries = [];
    let at = 0;
    for (let i = 0; i < count; ++i) {
      if (at + 46 > directory.length || d.getUint32(at, true) !== 0x02014b50) {
        throw new ZipError('broken: entry ' + (i + 1) + ' of its central directory is damaged');
      }
      const flags = d.getUint16(at + 8, true);
      const nameLength = d.getUint16(at + 28, true);
      const extraLength = d.getUint16(at + 30, true);
      const commentLength = d.getUint16(at + 32, true);
      if (at + 46 + nameLength + extraLength > directory.length) {
        throw new ZipError('broken: entry ' + (i + 1) + ' of its central directory is cut off');
      }
      const nameRaw = directory.subarray(at + 46, at + 46 + nameLength);
      const entry = {
        name: ((flags & 0x800) ? utf8 : decoderOf(nameRaw)).decode(nameRaw),
        encrypted: (flags & 1) !== 0,
        method: d.getUint16(at + 10, true),
        crc: d.getUint32(at + 16, true),
        compressedSize: d.getUint32(at + 20, true),
        size: d.getUint32(at + 24, true),
        localOffset: d.getUint32(at + 42, true),
      };
      // ZIP64 sizes and offset, in the order of the fields they stand for.
      let extra = at + 46 + nameLength;
      const extraEnd = extra + extraLength;
      while (extra + 4 <= extraEnd) {
        const id = d.getUint16(extra, true);
        const length = d.getUint16(extra + 2, true);
        if (id === 1) {
          let field = extra + 4;
          for (const key of ['size', 'compressedSize', 'localOffset']) {
            if (entry[key] === 0xffffffff && field + 8 <= extra + 4 + length) {
              entry[key] = bigNumber(d, field);
              field += 8;
            }
          }
        }
        extra += 4 + length;
      }
      entries.push(entry);
      at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
  }

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // The bytes of one entry, or a ZipError; an entry that inflates beyond the limit stops
  // there and is reported as too large.
  async function entryBytes(file, entry) {
    if (entry.encrypted) throw new ZipError('encrypted; the page does not read encrypted archives');
    if (entry.method !== 0 && entry.method !== 8) {
      throw new ZipError('compressed with method ' + entry.method +
        ', which the page does not read (only stored and deflated entries)');
    }
    if (entry.size > maxBytes) return null;
    const local = view(await bytesOfSlice(file, entry.localOffset, entry.localOffset + 30));
    if (local.byteLength < 30 || local.getUint32(0, true) !== 0x04034b50) {
      throw new ZipError('broken: the entry\'s local header is missing');
    }
    const start = entry.localOffset + 30 + local.getUint16(26, true) + local.getUint16(28, true);
    if (start + entry.compressedSize > file.size) throw new ZipError('broken: the entry is cut off');
    const data = file.slice(start, start + entry.compressedSize);
    let bytes;
    if (entry.method === 0) {
      bytes = new Uint8Array(await data.arrayBuffer());
    } else {
      const chunks = [];
      let total = 0;
      const reader = data.stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      try {
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          total += value.length;
          if (total > maxBytes) {
            reader.cancel().catch(() => {});
            return null;
          }
          chunks.push(value);
        }
      } catch (e) {
        throw new ZipError('broken: the entry\'s compressed data is damaged');
      }
      bytes = new Uint8Array(total);
      let at = 0;
      for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    }
    if (bytes.length !== entry.size) {
      throw new ZipError('broken: the entry holds ' + bytes.length + ' bytes, its header says ' + entry.size);
    }
    if (crc32(bytes) !== entry.crc) throw new ZipError('broken: the entry\'s checksum does not match');
    return bytes;
  }

  // ---- the queue of inputs ------------------------------------------------------------

  function isPrj(name) { return /\.prj$/i.test(name); }
  function isZip(name) { return /\.zip$/i.test(name); }
  function stemOf(name) { return name.replace(/\.[^./]*$/, '').toLowerCase(); }

  let queue = [];  // functions giving the items of one input (promises of arrays)
  let running = false;
  let shown = 0;
  let generation = 0;  // a new set of files replaces the answers of the last one

  function show(items) {
    const fragment = document.createDocumentFragment();
    for (const item of items) {
      fragment.appendChild(resultOf(item, item.bytes));
      item.bytes = null;  // the buttons read the input again when asked
    }
    results.appendChild(fragment);
    shown += items.length;
  }

  function fileItem(name, bytes, read) {
    return { name, answer: convertBytes(name, bytes), read, bytes };
  }

  function errorItem(name, error) {
    return { name, answer: unread(name, error), read: null };
  }

  // The message of a file the browser could not read (removed or changed since it was
  // chosen), or of a damaged archive.
  function failureMessage(error) {
    return error instanceof ZipError ? error.message : 'cannot read: ' + (error.message || error);
  }

  async function prjItem(file, name) {
    if (file.size > maxBytes) return [{ name, answer: tooLarge(name), read: null }];
    const read = async () => new Uint8Array(await file.arrayBuffer());
    try {
      return [fileItem(name, await read(), read)];
    } catch (e) {
      return [errorItem(name, failureMessage(e))];
    }
  }

  // Every .prj of an archive, as ARCHIVE/PATH, in a generator so that a large archive is
  // shown entry by entry.
  async function* zipItems(file) {
    let entries;
    try {
      entries = await zipEntries(file);
    } catch (e) {
      yield errorItem(file.name, failureMessage(e));
      return;
    }
    let found = 0;
    for (const entry of entries) {
      if (entry.name.endsWith('/') || entry.name.startsWith('__MACOSX/')) continue;
      const name = file.name + '/' + entry.name;
      if (isZip(entry.name)) {
        yield errorItem(name, 'an archive inside the archive; the page reads one level');
        continue;
      }
      if (!isPrj(entry.name)) continue;
      ++found;
      try {
        const bytes = await entryBytes(file, entry);
        if (bytes === null) {
          yield { name, answer: tooLarge(name), read: null };
        } else {
          yield fileItem(name, bytes, async () => entryBytes(file, entry));
        }
      } catch (e) {
        yield errorItem(name, failureMessage(e));
      }
    }
    if (found === 0) yield errorItem(file.name, 'no .prj file in the archive');
  }

  // The inputs of one choice or drop: .prj files, archives, and sidecars standing for the
  // .prj of their stem among the files given.
  function enqueueFiles(files) {
    const given = Array.from(files);
    const prjStems = new Set(given.filter((f) => isPrj(f.name)).map((f) => stemOf(f.name)));
    const lonelyStems = new Map();
    let batch = null;  // .prj files in a row are read together, which a disk answers sooner
    for (const file of given) {
      if (isPrj(file.name)) {
        if (!batch || batch.length === 64) {
          batch = [];
          const files = batch;
          queue.push(async function* () {
            for (const items of await Promise.all(files.map((f) => prjItem(f, f.name)))) {
              yield* items;
            }
          });
        }
        batch.push(file);
        continue;
      }
      batch = null;
      if (isZip(file.name)) {
        queue.push(() => zipItems(file));
      } else if (isSidecar(file.name)) {
        const stem = stemOf(file.name);
        if (prjStems.has(stem)) continue;
        if (!lonelyStems.has(stem)) {
          lonelyStems.set(stem, [file.name]);
          const names = lonelyStems.get(stem);
          queue.push(async function* () {
            yield errorItem(names[0], 'no ' + baseName(names[0]) + '.prj among the files given' +
              (names.length > 1 ? ' (with ' + names.slice(1).join(', ') + ')' : ''));
          });
        } else {
          lonelyStems.get(stem).push(file.name);
        }
      } else {
        queue.push(async function* () {
          yield errorItem(file.name, 'neither a .prj file, a shapefile\'s sidecar nor a .zip archive');
        });
      }
    }
    run();
  }

  // Works through the queue in slices of about 12 ms, showing what each slice answered,
  // so that typing, scrolling and the buttons stay responsive.
  async function run() {
    if (running || !converter) return;
    running = true;
    const mine = generation;
    let pending = [];
    let sliceStart = performance.now();
    try {
      while (queue.length && mine === generation) {
        const next = queue.shift();
        for await (const item of next()) {
          if (mine !== generation) break;
          pending.push(item);
          if (performance.now() - sliceStart > 12) {
            show(pending);
            pending = [];
            statusLine.textContent = shown + ' answered, reading on…';
            await new Promise((resolve) => setTimeout(resolve, 0));
            sliceStart = performance.now();
          }
        }
      }
      if (mine === generation) show(pending);
      statusLine.textContent = shown + (shown === 1 ? ' answer.' : ' answers.');
    } finally {
      running = false;
      if (queue.length) run();
    }
  }

  function startOver() {
    ++generation;
    queue = [];
    shown = 0;
    results.textContent = '';
  }

  // ---- the text area ------------------------------------------------------------------

  let typed = null;  // the element answering the text area
  let typing = false;

  function answerTyped() {
    typing = false;
    if (!converter) return;
    const text = wktArea.value;
    if (typed) typed.remove();
    typed = null;
    if (text.trim() === '') return;
    const bytes = new TextEncoder().encode(text);
    const item = bytes.length > maxBytes ? { name: 'pasted text', answer: tooLarge('pasted text'), read: null }
      : fileItem('pasted text', bytes, async () => bytes);
    typed = resultOf(item, item.bytes);
    item.bytes = null;
    typed.classList.add('typed');
    results.prepend(typed);
  }

  wktArea.addEventListener('input', () => {
    if (typing) return;
    typing = true;
    requestAnimationFrame(answerTyped);
  });

  // ---- files --------------------------------------------------------------------------

  let waiting = null;  // files given before the converter loaded

  function takeFiles(files) {
    if (!files || !files.length) return;
    if (!converter) {
      waiting = Array.from(files);
      return;
    }
    startOver();
    if (wktArea.value.trim() !== '') answerTyped();
    statusLine.textContent = 'Reading ' + files.length + (files.length === 1 ? ' file…' : ' files…');
    enqueueFiles(files);
  }

  fileInput.addEventListener('change', () => takeFiles(fileInput.files));
  for (const type of ['dragenter', 'dragover']) {
    drop.addEventListener(type, (event) => {
      event.preventDefault();
      drop.classList.add('over');
    });
  }
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    takeFiles(event.dataTransfer.files);
  });
  // A file dropped beside the area is read too, rather than opened by the browser.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    takeFiles(event.dataTransfer.files);
  });

  // ---- start --------------------------------------------------------------------------

  drawCoastlines();
  createConverter().then((module) => {
    converter = module;
    maxBytes = module._prj_max_bytes();
    document.body.dataset.ready = 'true';
    statusLine.textContent = 'Ready: paste a text or choose files.';
    answerTyped();
    if (waiting) takeFiles(waiting);
  }, (error) => {
    statusLine.textContent = 'The converter did not load: ' + error;
  });
})();
