// The page's worker: reads the files, archives and text the page hands it and converts each
// with the converter (prjimport's library, built to WebAssembly), off the page's own thread,
// and posts every answer as it comes. The build puts it in converter.js after the converter's
// script, inside the function the page starts as a worker, where createConverter is in scope.
(function () {
  'use strict';

  let converter = null;  // the WebAssembly module, once loaded
  let maxBytes = 0;      // the tool's size limit of one input
  let loading = null;    // the module being made, once or anew after it failed
  let csvHeader = '';    // the header line of the tool's CSV
  const latin1 = new TextDecoder('windows-1252');
  const utf8 = new TextDecoder('utf-8');
  const utf8Strict = new TextDecoder('utf-8', { fatal: true });

  // At most this many items of a list (changes, warnings, …) go to the page, and this many
  // characters of a summary: a hostile file's thousands would only stall the page's layout.
  // The JSON record, copied whole, has them all.
  const shownItems = 200;
  const shownSummary = 256 * 1024;

  // The bytes of a shapefile's header, the most the page reads of a .shp or .shx.
  let headerBytes = 100;
  // What the page inflated, in all, to read shapefiles' headers from archives: a header
  // stops the entry's inflating, so this stays a few chunks a header however large the file.
  self.headerBytesInflated = 0;

  function load() {
    converter = null;
    loading = createConverter().then((module) => {
      converter = module;
      // On the worker's global too, for tests that drive the module into its faults.
      self.converter = module;
      maxBytes = module._prj_max_bytes();
      headerBytes = module._prj_shape_header_bytes();
      csvHeader = module.UTF8ToString(module._prj_csv_header());
    });
    return loading;
  }

  // ---- the converter ------------------------------------------------------------------

  // A failure of the page's own script or of the WebAssembly (a trap, an exception the
  // converter's entry did not turn into a record), which ends the module it happened in.
  class ConverterFault extends Error {}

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
    if (!pointer) throw new ConverterFault('out of memory: the page cannot hold the file\'s ' + bytes.length + ' bytes');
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

  // A list cut to what the page shows, with how many there are.
  function cut(object, key) {
    const list = object[key];
    if (Array.isArray(list) && list.length > shownItems) {
      object[key + '_total'] = list.length;
      object[key] = list.slice(0, shownItems);
    }
  }

  // The answer of the last call: the JSON record as prjimport --json writes it (as a Blob,
  // which goes to the page without a copy however large it is), the record as the page shows
  // it (long lists cut) and the summary prjimport writes (cut likewise).
  function answer(recordPointer) {
    const heap = converter.HEAPU8;
    const json = new Blob([heap.subarray(recordPointer, heap.indexOf(0, recordPointer))],
      { type: 'application/json' });
    const view = JSON.parse(withoutToolHints(converter.UTF8ToString(recordPointer)));
    const summary = withoutToolHints(converter.UTF8ToString(converter._prj_summary()));
    // The data's warning, the last of the warnings, stands with the data's verdict.
    if (view.data && view.data.fits === false && Array.isArray(view.warnings) && view.warnings.length) {
      view.data.warning = view.warnings.pop();
      if (!view.warnings.length) delete view.warnings;
    }
    for (const key of ['candidates', 'warnings', 'notes']) cut(view, key);
    if (view.rewrite) cut(view.rewrite, 'changes');
    return {
      json,
      view,
      summary: summary.length > shownSummary ? summary.slice(0, shownSummary) : summary,
      summaryTotal: summary.length,
      csv: converter.UTF8ToString(converter._prj_csv_row()),
      look: converter._prj_needs_look() === 1,
    };
  }

  // The tool's text points its reader at its own options in places, such as " (prjimport
  // --projections lists them)" after a projection the host has no type for; the page has no
  // options, so what it shows (the record's view and the summary) goes without them. The
  // JSON record copied and the CSV rows stay as the tool writes them.
  const toolHint = / \(prjimport --[^()"]*\)/g;
  function withoutToolHints(text) { return text.replace(toolHint, ''); }

  // Calls the converter; a fault of the module (its memory may be left in any state) becomes
  // a ConverterFault, and the module is made anew for the next call.
  function call(use) {
    if (!converter) throw new ConverterFault('the converter is not loaded');
    try {
      return use();
    } catch (error) {
      load();
      throw new ConverterFault('the converter stopped: ' + (error instanceof Error ? error.message
        : 'an exception it did not turn into an answer') + '; the page started it anew');
    }
  }

  function convertBytes(name, bytes) {
    if (bytes.length > maxBytes) return tooLarge(name);
    return call(() => withName(name, (namePointer) => withBytes(bytes, (textPointer) =>
      answer(converter._prj_convert(namePointer, textPointer, bytes.length)))));
  }

  // As convertBytes, with the data of shape ({name, header}: the shapefile beside the file
  // and its header's bytes) checked against the system found.
  function convertBeside(name, bytes, shape) {
    if (bytes.length > maxBytes) return tooLarge(name);
    return call(() => withName(name, (namePointer) => withBytes(bytes, (textPointer) =>
      withName(shape.name, (shapePointer) => withBytes(shape.header, (headerPointer) =>
        answer(converter._prj_convert_beside(namePointer, textPointer, bytes.length, shapePointer,
          headerPointer, shape.header.length)))))));
  }

  // The answer to a shapefile without a .prj (error says so): its box and its candidates.
  function shapeAlone(name, error, shape) {
    return call(() => withName(name, (namePointer) => withName(error, (errorPointer) =>
      withName(shape.name, (shapePointer) => withBytes(shape.header, (headerPointer) =>
        answer(converter._prj_shape_alone(namePointer, errorPointer, shapePointer, headerPointer,
          shape.header.length)))))));
  }

  function unread(name, error) {
    return call(() => withName(name, (namePointer) => withName(error, (errorPointer) =>
      answer(converter._prj_unread(namePointer, errorPointer)))));
  }

  function tooLarge(name) {
    return call(() => withName(name, (namePointer) => answer(converter._prj_too_large(namePointer))));
  }

  function isSidecar(name) {
    return call(() => withName(name, (namePointer) => converter._prj_is_sidecar(namePointer) === 1));
  }

  // An answer the page makes itself when the converter cannot give one: the same fields as
  // the converter's record of an input that was not read.
  function ownAnswer(name, error) {
    const record = { file: name, ok: false, error };
    const summary = name + ': ' + error + '\n';
    return { json: new Blob([JSON.stringify(record)]), view: record, summary, summaryTotal: summary.length,
      csv: null, look: true };
  }

  // ---- where a reading stopped --------------------------------------------------------

  // Decodes bytes as UTF-8 when they are, else as Latin-1, as the converter reads names.
  function decoderOf(bytes) {
    try {
      utf8Strict.decode(bytes);
      return utf8;
    } catch (e) {
      return latin1;
    }
  }

  // The line of the text where the converter stood, cut to 80 bytes either side of the byte
  // at column, which the page marks.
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
    return {
      line,
      column,
      before: (from > start ? '…' : '') + decoder.decode(bytes.subarray(from, at)),
      mark: at < stop ? decoder.decode(bytes.subarray(at, at + 1)) : null,
      after: decoder.decode(bytes.subarray(at + 1, to)).replace(/\r$/, '') + (to < stop ? '…' : ''),
    };
  }

  // The places the page marks: where the file's reading stopped, and where its rewrite's did.
  function withPlaces(item, bytes) {
    const record = item.answer.view;
    if (bytes && record.failure && record.failure.line) {
      item.place = placeOf(bytes, record.failure.line, record.failure.column);
    }
    const rewrite = record.rewrite;
    if (rewrite && rewrite.text && rewrite.failure && rewrite.failure.line) {
      item.rewritePlace = placeOf(new TextEncoder().encode(rewrite.text), rewrite.failure.line,
        rewrite.failure.column);
    }
    return item;
  }

  // ---- zip archives -------------------------------------------------------------------
  // Read with the browser's own inflater (DecompressionStream "deflate-raw"): only the
  // central directory and the .prj entries are read, one entry at a time, each stopped at
  // the size limit however much it would inflate to. Entries that share bytes of the archive
  // are refused, and the whole archive has a budget: of entries, and of bytes inflated.

  class ZipError extends Error {}

  // The most entries of one archive that the page lists and reads.
  const mostEntries = 50000;
  // The most bytes the entries of one archive may inflate to, all together: four inputs of
  // the tool's limit.
  function archiveBudget() { return 4 * maxBytes; }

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

  // The archive's central directory: its first mostEntries entries, how many it lists, and
  // where it starts.
  async function zipDirectory(file) {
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
    for (let i = 0; i < Math.min(count, mostEntries); ++i) {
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
        nameLength,
        encrypted: (flags & 1) !== 0,
        method: d.getUint16(at + 10, true),
        crc: d.getUint32(at + 16, true),
        compressedSize: d.getUint32(at + 20, true),
        size: d.getUint32(at + 24, true),
        localOffset: d.getUint32(at + 42, true),
        next: offset,  // where the next entry's bytes start, set below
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
    refuseOverlaps(entries, offset);
    return { entries, count };
  }

  // Each entry's bytes (its local header, name and data) must lie apart from every other's
  // and before the central directory: entries that share bytes are how a small archive
  // claims to hold many large files. From the central directory alone an entry takes at
  // least its header, its name and its data; its local extra field is added when it is read
  // (entryBytes), against the start of the entry after it, kept here as entry.next.
  function refuseOverlaps(entries, directoryOffset) {
    const byOffset = entries.slice().sort((a, b) => a.localOffset - b.localOffset);
    for (let i = 0; i < byOffset.length; ++i) {
      const entry = byOffset[i];
      const next = i + 1 < byOffset.length ? byOffset[i + 1] : null;
      entry.next = next ? next.localOffset : directoryOffset;
      if (entry.localOffset + 30 + entry.nameLength + entry.compressedSize > entry.next) {
        throw new ZipError(next ? 'refused: its entries "' + entry.name + '" and "' + next.name +
          '" share bytes of the archive; the page does not read an archive whose entries overlap'
          : 'broken: its entry "' + entry.name + '" runs into its central directory');
      }
    }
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

  // An entry that would inflate beyond what is left of its archive's budget.
  class BudgetSpent extends Error {}

  // The bytes of one entry, or null when it is larger than the limit (its header says so, or
  // it inflates that far), or a ZipError. What it inflates to is taken from budget.left (the
  // bytes its archive may still inflate to; no budget for an entry read again), and an entry
  // that would inflate beyond it throws BudgetSpent.
  async function entryBytes(file, entry, budget) {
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
    if (start + entry.compressedSize > entry.next) {
      throw new ZipError('refused: the entry shares bytes of the archive with the entry after it');
    }
    const data = file.slice(start, start + entry.compressedSize);
    // Beyond the limit the entry is too large; beyond what is left of the budget, the archive
    // is spent, whichever comes first.
    const most = budget ? Math.min(maxBytes, budget.left) : maxBytes;
    const beyond = (total) => {
      if (budget) budget.left -= total;
      if (most < maxBytes) throw new BudgetSpent();
      return null;
    };
    let bytes;
    if (entry.method === 0) {
      if (entry.compressedSize > most) return beyond(0);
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
          if (total > most) {
            reader.cancel().catch(() => {});
            return beyond(total);
          }
          chunks.push(value);
        }
      } catch (e) {
        if (e instanceof BudgetSpent) throw e;
        throw new ZipError('broken: the entry\'s compressed data is damaged');
      }
      bytes = new Uint8Array(total);
      let at = 0;
      for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    }
    if (budget) budget.left -= bytes.length;
    if (bytes.length !== entry.size) {
      throw new ZipError('broken: the entry holds ' + bytes.length + ' bytes, its header says ' + entry.size);
    }
    if (crc32(bytes) !== entry.crc) throw new ZipError('broken: the entry\'s checksum does not match');
    return bytes;
  }

  // The first bytes of an entry, up to a shapefile's header: a stored entry's are sliced, a
  // deflated one is inflated only until they have come out, and the rest is never inflated.
  // An entry that cannot be read gives what came of it (a header too short, which the
  // converter notes), as a shapefile that cannot be read does in the tool.
  async function entryHeader(file, entry) {
    if (entry.encrypted || (entry.method !== 0 && entry.method !== 8)) return new Uint8Array(0);
    const local = view(await bytesOfSlice(file, entry.localOffset, entry.localOffset + 30));
    if (local.byteLength < 30 || local.getUint32(0, true) !== 0x04034b50) return new Uint8Array(0);
    const start = entry.localOffset + 30 + local.getUint16(26, true) + local.getUint16(28, true);
    const end = Math.min(start + entry.compressedSize, entry.next, file.size);
    if (entry.method === 0) return bytesOfSlice(file, start, Math.min(end, start + headerBytes));
    const header = new Uint8Array(headerBytes);
    let total = 0;
    const reader = file.slice(start, end).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    try {
      while (total < headerBytes) {
        const { done, value } = await reader.read();
        if (done) break;
        self.headerBytesInflated += value.length;
        const taken = Math.min(value.length, headerBytes - total);
        header.set(value.subarray(0, taken), total);
        total += taken;
      }
    } catch (e) {
      // Damaged data: what came before it is the header read.
    }
    reader.cancel().catch(() => {});
    return header.subarray(0, total);
  }

  // ---- the inputs of one choice or drop -----------------------------------------------

  function isPrj(name) { return /\.prj$/i.test(name); }
  function isZip(name) { return /\.zip$/i.test(name); }
  function isShape(name) { return /\.(shp|shx)$/i.test(name); }
  function stemOf(name) { return name.replace(/\.[^./]*$/, '').toLowerCase(); }
  function baseName(path) {
    const name = path.split('/').pop() || 'projection';
    return name.replace(/\.[^.]*$/, '') || name;
  }

  // The message of an input that could not be read: a damaged archive, a file the browser
  // could not read (removed or changed since it was chosen), a fault of the converter.
  function failureMessage(error) {
    if (error instanceof ZipError || error instanceof ConverterFault) return error.message;
    if (error instanceof Error) return 'cannot read: ' + error.message;
    return 'cannot read: the page failed on it (' + typeof error + ')';
  }

  // Of the shapefiles of a list, by stem: each stem's .shp, else its .shx, the one whose
  // header gives the data's box, as prjimport pairs them. nameOf gives an item's name.
  function shapesByStem(items, nameOf) {
    const shapes = new Map();
    for (const item of items) {
      const name = nameOf(item);
      if (!isShape(name)) continue;
      const stem = stemOf(name);
      if (!shapes.has(stem) || /\.shp$/i.test(name)) shapes.set(stem, item);
    }
    return shapes;
  }

  // A shapefile's name and header ({name, header}) from a file given; a file the browser
  // cannot read gives no bytes, which the converter notes.
  async function fileShape(file) {
    try {
      return { name: file.name, header: await bytesOfSlice(file, 0, headerBytes) };
    } catch (e) {
      return { name: file.name, header: new Uint8Array(0) };
    }
  }

  // source says where the page reads the input again when a button asks for its bytes;
  // shape, when given, is the shapefile beside it ({name, header}).
  async function fileItem(name, bytes, source, shape) {
    try {
      if (!converter) await loading;
      const answer = shape ? convertBeside(name, bytes, shape) : convertBytes(name, bytes);
      return withPlaces({ name, answer, source }, bytes);
    } catch (e) {
      return errorItem(name, failureMessage(e));
    }
  }

  async function errorItem(name, error) {
    try {
      if (!converter) await loading;
      return { name, answer: unread(name, error), source: null };
    } catch (e) {
      return { name, answer: ownAnswer(name, error), source: null };
    }
  }

  async function shapeAloneItem(name, error, shape) {
    try {
      if (!converter) await loading;
      return { name, answer: shapeAlone(name, error, shape), source: null };
    } catch (e) {
      return errorItem(name, failureMessage(e));
    }
  }

  async function tooLargeItem(name) {
    try {
      if (!converter) await loading;
      return { name, answer: tooLarge(name), source: null };
    } catch (e) {
      return errorItem(name, failureMessage(e));
    }
  }

  async function prjItem(file, index, shapeFile) {
    const name = file.name;
    try {
      if (file.size > maxBytes) return tooLargeItem(name);
      const shape = shapeFile ? await fileShape(shapeFile) : null;
      return await fileItem(name, new Uint8Array(await file.arrayBuffer()), { file: index }, shape);
    } catch (e) {
      return errorItem(name, failureMessage(e));
    }
  }

  // Every .prj of an archive, as ARCHIVE/PATH, one after another.
  async function* zipItems(file, index) {
    let directory;
    try {
      directory = await zipDirectory(file);
    } catch (e) {
      yield errorItem(file.name, failureMessage(e));
      return;
    }
    const budget = { left: archiveBudget() };
    const listed = directory.entries.filter((e) => !e.name.endsWith('/') && !e.name.startsWith('__MACOSX/'));
    const shapes = shapesByStem(listed, (e) => e.name);
    const prjStems = new Set(listed.filter((e) => isPrj(e.name)).map((e) => stemOf(e.name)));
    const shapeOf = async (entry) => ({ name: file.name + '/' + entry.name, header: await entryHeader(file, entry) });
    let found = 0;
    for (let i = 0; i < directory.entries.length; ++i) {
      const entry = directory.entries[i];
      if (entry.name.endsWith('/') || entry.name.startsWith('__MACOSX/')) continue;
      const name = file.name + '/' + entry.name;
      if (isZip(entry.name)) {
        yield errorItem(name, 'an archive inside the archive; the page reads one level');
        continue;
      }
      const stem = stemOf(entry.name);
      if (isShape(entry.name) && !prjStems.has(stem) && shapes.get(stem) === entry) {
        // A shapefile without its .prj: its candidates.
        ++found;
        reading(name);
        yield shapeAloneItem(name, 'no ' + baseName(entry.name) + '.prj in the archive', await shapeOf(entry));
        continue;
      }
      if (!isPrj(entry.name)) continue;
      ++found;
      reading(name);
      try {
        const bytes = await entryBytes(file, entry, budget);
        if (bytes === null) {
          yield tooLargeItem(name);
        } else {
          const shapeEntry = shapes.get(stem);
          yield fileItem(name, bytes, { file: index, entry }, shapeEntry ? await shapeOf(shapeEntry) : null);
        }
      } catch (e) {
        if (e instanceof BudgetSpent) {
          yield errorItem(file.name, 'stopped at its entry "' + entry.name + '": its entries inflate to more than ' +
            archiveBudget() + ' bytes in all, the most the page reads of one archive');
          return;
        }
        yield errorItem(name, failureMessage(e));
      }
    }
    if (directory.count > directory.entries.length) {
      yield errorItem(file.name, 'stopped after its first ' + mostEntries + ' entries of ' + directory.count +
        ': the page reads at most ' + mostEntries + ' entries of one archive');
    } else if (found === 0) {
      yield errorItem(file.name, 'no .prj file in the archive');
    }
  }

  // The inputs of one choice or drop, in order: .prj files, archives, and sidecars standing
  // for the .prj of their stem among the files given. Each yields its answers.
  function inputsOf(given) {
    const prjStems = new Set(given.filter((f) => isPrj(f.name)).map((f) => stemOf(f.name)));
    const shapes = shapesByStem(given, (f) => f.name);
    const lonelyStems = new Map();
    const inputs = [];
    let batch = null;  // .prj files in a row are read together, which a disk answers sooner
    given.forEach((file, index) => {
      if (isPrj(file.name)) {
        if (!batch || batch.length === 64) {
          batch = [];
          const files = batch;
          inputs.push(async function* () {
            reading(files[0].file.name);
            for (const item of await Promise.all(files.map((f) => prjItem(f.file, f.index,
              shapes.get(stemOf(f.file.name)))))) yield item;
          });
        }
        batch.push({ file, index });
        return;
      }
      batch = null;
      if (isZip(file.name)) {
        inputs.push(() => zipItems(file, index));
      } else if (isSidecar(file.name)) {
        const stem = stemOf(file.name);
        if (prjStems.has(stem)) return;
        if (!lonelyStems.has(stem)) {
          lonelyStems.set(stem, [file.name]);
          const names = lonelyStems.get(stem);
          inputs.push(async function* () {
            const error = 'no ' + baseName(names[0]) + '.prj among the files given' +
              (names.length > 1 ? ' (with ' + names.slice(1).join(', ') + ')' : '');
            // A .shp or .shx among them gives the data's box, and the candidates for it.
            const shapeFile = shapes.get(stem);
            if (shapeFile) {
              reading(names[0]);
              yield shapeAloneItem(names[0], error, await fileShape(shapeFile));
            } else {
              yield errorItem(names[0], error);
            }
          });
        } else {
          lonelyStems.get(stem).push(file.name);
        }
      } else {
        inputs.push(async function* () {
          yield errorItem(file.name, 'neither a .prj file, a shapefile\'s sidecar nor a .zip archive');
        });
      }
    });
    return inputs;
  }

  // ---- messages -----------------------------------------------------------------------
  // The page sends:
  //   {type: 'files', generation, files}   answered by {type: 'reading', generation, name}
  //                                        as an input is begun, {type: 'item', generation,
  //                                        item} per answer, then {type: 'done', generation}
  //   {type: 'text', seq, bytes}           answered by {type: 'answer', seq, item}
  //   {type: 'bytes', id, file, entry}     the bytes of a file or an archive's entry again,
  //                                        answered by {type: 'bytes', id, text, bytes} (the
  //                                        text decoded as the converter reads it) or {…, error}
  // and the worker says {type: 'ready'} once the converter is loaded, or {type: 'failed',
  // message}.

  let generation = 0;
  function reading(name) { self.postMessage({ type: 'reading', generation, name }); }

  async function answerFiles(message) {
    generation = message.generation;
    let inputs;
    try {
      inputs = inputsOf(Array.from(message.files));
    } catch (e) {
      inputs = [async function* () { yield errorItem('files', failureMessage(e)); }];
    }
    // The tally counts every answer the module gives from here on; it stands when it counted
    // each item posted (a module made anew, or an answer the page made itself, counts none).
    let posted = 0;
    const tallyModule = converter;
    if (converter) converter._prj_tally_begin();
    const post = (item) => {
      ++posted;
      self.postMessage({ type: 'item', generation, item });
    };
    for (const input of inputs) {
      try {
        for await (const item of input()) post(item);
      } catch (e) {
        // A fault between answers (none is expected) ends this input with a sentence.
        post(await errorItem('files', failureMessage(e)));
      }
    }
    let tally = null;
    if (converter && converter === tallyModule) {
      try {
        if (converter._prj_tally_files() === posted) tally = converter.UTF8ToString(converter._prj_tally_line());
      } catch (e) {
        load();
      }
    }
    self.postMessage({ type: 'done', generation, tally, csvHeader });
  }

  async function answerText(message) {
    const item = await fileItem('pasted text', message.bytes, null);
    self.postMessage({ type: 'answer', seq: message.seq, item });
  }

  async function bytesAgain(message) {
    try {
      const bytes = message.entry ? await entryBytes(message.file, message.entry, null)
        : new Uint8Array(await message.file.arrayBuffer());
      if (bytes === null) throw new ZipError('larger than ' + maxBytes + ' bytes');
      const text = decoderOf(bytes).decode(bytes);
      self.postMessage({ type: 'bytes', id: message.id, text, bytes }, [bytes.buffer]);
    } catch (e) {
      self.postMessage({ type: 'bytes', id: message.id, error: failureMessage(e) });
    }
  }

  const handlers = { files: answerFiles, text: answerText, bytes: bytesAgain };
  let work = Promise.resolve();  // one message at a time, in the order they came
  self.onmessage = (event) => {
    const message = event.data;
    work = work.then(async () => {
      if (!converter) await loading;
      await handlers[message.type](message);
    }).catch((e) => self.postMessage({ type: 'failed', message: failureMessage(e) }));
  };

  load().then(() => self.postMessage({ type: 'ready' }),
    (error) => self.postMessage({ type: 'failed', message: 'the converter did not load: ' + error }));
})();
