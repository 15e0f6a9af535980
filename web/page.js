// The page: hands the text area's text and each file given to the converter (prjimport's
// library, built to WebAssembly), which runs in workers off the page's own thread, and shows
// the JSON record it returns as each comes. Files are read here; nothing is sent anywhere.
// Answers are shown in slices, so that the page answers while thousands of files are read.
'use strict';

(function () {
  const wktArea = document.getElementById('wkt');
  const fileInput = document.getElementById('files');
  const drop = document.getElementById('drop');
  const statusLine = document.getElementById('status');
  const results = document.getElementById('results');
  const overview = document.getElementById('overview');
  const tallyLine = document.getElementById('tally');
  const lookFilter = document.getElementById('needs-look');
  const lookCount = document.getElementById('look-count');
  const downloadCsv = document.getElementById('download-csv');
  const tableBody = document.querySelector('#answers tbody');

  // ---- the workers --------------------------------------------------------------------
  // converter.js defines converterWorker, the converter's script with the worker's
  // (web/worker.js), which is not run here: it is started as a worker from a blob, since a
  // page opened from file:// cannot start one from a file. One worker answers the text area
  // and reads inputs again for the buttons, another the files given, so that typing is
  // answered while a long file is read.

  let workerUrl = null;

  // A worker and the answers to what was asked of it: ask(message) gives the promise of the
  // reply with the same id; other messages go to onMessage.
  class Converter {
    constructor(onMessage) {
      this.onMessage = onMessage;
      this.replies = new Map();
      this.nextId = 1;
      this.start();
    }

    start() {
      this.ready = false;
      if (typeof window.converterWorker !== 'function') {
        this.onMessage({ type: 'failed', message: 'The converter did not load: converter.js is missing or broken.' });
        return;
      }
      if (!workerUrl) {
        workerUrl = URL.createObjectURL(new Blob(['(' + window.converterWorker + ')();'],
          { type: 'text/javascript' }));
      }
      this.worker = new Worker(workerUrl);
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') this.ready = true;
        const reply = message.id && this.replies.get(message.id);
        if (reply) {
          this.replies.delete(message.id);
          reply(message);
        } else {
          this.onMessage(message);
        }
      };
      // A failure the worker's script did not catch: said, and the worker started anew.
      this.worker.onerror = (event) => {
        event.preventDefault();
        this.fail('the converter stopped: ' + (event.message || 'its worker failed'));
      };
      this.worker.onmessageerror = () => this.fail('the converter\'s answer could not be read');
    }

    // A worker that failed once ready is started anew; one that failed while loading would
    // only fail again.
    fail(message) {
      const wasReady = this.ready;
      this.worker.terminate();
      this.worker = null;
      for (const reply of this.replies.values()) reply({ error: message });
      this.replies.clear();
      this.onMessage({ type: 'failed', message });
      if (wasReady) this.start();
    }

    restart() {
      if (this.worker) this.worker.terminate();
      this.replies.clear();
      this.start();
    }

    post(message, transfer) {
      if (this.worker) this.worker.postMessage(message, transfer || []);
    }

    ask(message) {
      if (!this.worker) return Promise.resolve({ error: 'the converter is not running' });
      const id = this.nextId++;
      return new Promise((resolve) => {
        this.replies.set(id, resolve);
        this.post(Object.assign({ id }, message));
      });
    }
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

  // The spans of longitude of a box, west to east: two for a box across the antimeridian
  // (west east of east).
  function spansOf(box) {
    return box.west <= box.east ? [[box.west, box.east]] : [[box.west, 180], [-180, box.east]];
  }

  // The view of a map zoomed to boxes (degrees) that are small beside the world: their
  // union with room around it, in the world map's proportions (2:1); the whole world when
  // they are not small or lie across the antimeridian.
  function viewOf(boxes) {
    let west = 180;
    let east = -180;
    let south = 90;
    let north = -90;
    for (const box of boxes) {
      if (box.west > box.east) return null;
      west = Math.min(west, box.west);
      east = Math.max(east, box.east);
      south = Math.min(south, box.south);
      north = Math.max(north, box.north);
    }
    let width = Math.max(east - west, 1) * 1.6;
    let height = Math.max(north - south, 1) * 1.6;
    if (width > 120 || height > 60) return null;
    width = Math.max(width, 2 * height);
    height = width / 2;
    const x = Math.min(Math.max((west + east) / 2 - width / 2, -180), 180 - width);
    const y = Math.min(Math.max(-(south + north) / 2 - height / 2, -90), 90 - height);
    return [x, y, width, height];
  }

  function boxElement(svgNs, west, east, south, north, className) {
    const box = document.createElementNS(svgNs, 'rect');
    box.setAttribute('x', west);
    box.setAttribute('y', -north);
    box.setAttribute('width', Math.max(east - west, 0.05));
    box.setAttribute('height', Math.max(north - south, 0.05));
    box.setAttribute('class', className);
    return box;
  }

  // The world map with the area of use; data, of an answer with a shapefile's box, gives
  // the box in degrees to draw beside it (data.box, or null when it cannot be drawn), and
  // the map is zoomed to what it shows when that is small.
  function mapOf(area, data) {
    const svgNs = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(svgNs, 'svg');
    const dataBox = data ? data.box : null;
    const zoom = data ? viewOf(dataBox ? [area, dataBox] : [area]) : null;
    svg.setAttribute('viewBox', zoom ? zoom.map((v) => +v.toFixed(4)).join(' ') : '-180 -90 360 180');
    if (zoom) svg.dataset.zoomed = 'true';
    svg.setAttribute('class', 'map');
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', 'World map with the area of use: ' + area.name + ', ' +
      area.south + ' to ' + area.north + ' N, ' + area.west + ' to ' + area.east + ' E' +
      (dataBox ? '; and the data\'s box, ' + dataBox.south + ' to ' + dataBox.north + ' N, ' +
        dataBox.west + ' to ' + dataBox.east + ' E' : ''));
    const frame = document.createElementNS(svgNs, 'rect');
    Object.entries({ x: -180, y: -90, width: 360, height: 180, class: 'sea' })
      .forEach(([k, v]) => frame.setAttribute(k, v));
    svg.appendChild(frame);
    const land = document.createElementNS(svgNs, 'use');
    land.setAttribute('href', '#land');
    land.setAttribute('class', 'land');
    svg.appendChild(land);
    // A box across the antimeridian (west east of east) is drawn as its two halves.
    for (const [west, east] of spansOf(area)) {
      const least = zoom ? 0.05 : 0.5;
      svg.appendChild(boxElement(svgNs, west, Math.max(east, west + least), area.south,
        Math.max(area.north, area.south + least), 'area'));
    }
    if (dataBox) {
      for (const [west, east] of spansOf(dataBox)) {
        svg.appendChild(boxElement(svgNs, west, east, dataBox.south, dataBox.north, 'data-box'));
      }
    }
    return svg;
  }

  // The data's box in degrees, from the data check of a record (of the system its answer
  // found): a box of a geographic system in degrees from Greenwich is drawn as it is, with
  // longitudes past 180 brought back a turn; a projected system's is in its own units,
  // which the page does not project, and gives none.
  function dataBoxOf(data, answer) {
    if (!data || !Array.isArray(data.bbox) || !answer) return null;
    const g = answer.geographic;
    const p = answer.projected;
    if (!g || !p || p.projection_type !== -1 || g.prime_meridian !== 0 ||
        !(Math.abs(g.unit_angle - Math.PI / 180) < 1e-12)) return null;
    const [xmin, ymin, xmax, ymax] = data.bbox;
    if (xmax - xmin >= 360) return { west: -180, east: 180, south: ymin, north: ymax };
    const wrap = (x) => ((x + 180) % 360 + 360) % 360 - 180;
    return { west: wrap(xmin), east: xmax === 180 ? 180 : wrap(xmax), south: Math.max(ymin, -90),
      north: Math.min(ymax, 90) };
  }

  // ---- one answer ---------------------------------------------------------------------

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The answer as the summary's first line gives it, without the file's name: the system,
  // whichever reading found it, and how ({system, how}); or, when nothing names one, why
  // ({system: null, how}).
  function headlineOf(item) {
    let line = item.answer.summary.split('\n', 1)[0];
    const lead = item.name + ':';
    if (line.startsWith(lead)) line = line.slice(lead.length);
    line = line.replace(/^ /, '').replace(/^(\d+):(\d+): /, 'line $1, column $2: ');
    const dash = line.indexOf(' \u2014 ');
    return dash < 0 ? { system: null, how: line }
      : { system: line.slice(0, dash), how: line.slice(dash + 3) };
  }

  function headlineText(item) {
    const h = headlineOf(item);
    return h.system ? h.system + ' \u2014 ' + h.how : h.how;
  }

  function codeText(crs) {
    return crs.authority + ':' + crs.code + ' ' + crs.name + (crs.deprecated ? ' (deprecated)' : '');
  }

  // The line where the converter stood, as the worker cut it, with the byte it names marked.
  function placeOf(place) {
    const pre = element('pre', 'place');
    pre.appendChild(document.createTextNode(place.before));
    const mark = element('mark', null, place.mark === null ? '\u2038' : place.mark);
    mark.title = 'line ' + place.line + ', column ' + place.column;
    pre.appendChild(mark);
    pre.appendChild(document.createTextNode(place.after));
    return pre;
  }

  // lead says whose failure it is: the file's, when another reading answers it.
  function failureOf(failure, place, lead) {
    const box = element('div', 'failure');
    box.appendChild(element('p', 'reason', (lead || 'Not converted') + ', line ' + failure.line + ', column ' +
      failure.column + ': ' + failure.reason));
    if (place) box.appendChild(placeOf(place));
    return box;
  }

  // A list of what the record says; total, when more than the items shown, says how many.
  function listOf(className, heading, items, total) {
    const box = element('div', className);
    box.appendChild(element('h3', null, heading));
    const list = element('ul');
    for (const item of items) list.appendChild(element('li', null, item));
    if (total > items.length) {
      list.appendChild(element('li', 'more', '… and ' + (total - items.length) +
        ' more, in the JSON record'));
    }
    box.appendChild(list);
    return box;
  }

  function candidateText(c) {
    const differs = c.differs && c.differs.length ? ' — differs in ' + c.differs.join(', ') : '';
    return c.authority + ':' + c.code + ' "' + c.name + '"' + differs;
  }

  function boxText(bbox) {
    return 'x ' + bbox[0] + ' to ' + bbox[2] + ', y ' + bbox[1] + ' to ' + bbox[3];
  }

  // The shapefile's data beside the file: its box and the verdict against the area of use,
  // how it is off, why a system comes first, and the candidates of a file that gives no
  // system. drawn says whether the map shows the box.
  function dataOf(data, drawn, projected) {
    const box = element('section', 'data');
    box.dataset.fits = data.fits === true ? 'true' : data.fits === false ? 'false' : '';
    box.appendChild(element('h3', null, 'Data: ' + data.file));
    const verdict = data.fits === true ? 'within the area of use'
      : data.fits === false ? 'outside the area of use' : (data.note || 'no verdict');
    box.appendChild(element('p', 'verdict', (data.bbox ? boxText(data.bbox) + ': ' : '') + verdict));
    if (data.warning) box.appendChild(element('p', 'data-warning', data.warning));
    if (data.first) box.appendChild(element('p', 'first', 'Listed first: ' + data.first));
    if (data.bbox && data.fits !== null && !drawn) {
      box.appendChild(element('p', 'not-drawn', 'The map does not show the data\'s box: it is in ' +
        'the system\'s own coordinates' + (projected === true ? ', which the page does not project.'
          : ', which the page does not place on the map.')));
    }
    if (data.candidates) {
      box.appendChild(listOf('extent-candidates', 'Candidates by extent (' + data.candidates.length +
        ' of ' + data.held + ' whose area of use holds the data, best first)',
        data.candidates.map((c) => c.authority + ':' + c.code + ' "' + c.name + '"' +
          (c.deprecated ? ' (deprecated)' : '') + (c.area ? ' (' + c.area + ')' : '')), 0));
    }
    return box;
  }

  // The system found, its map, and what the record says of it; data, when given, is the
  // shapefile's box for the map ({box}, see mapOf).
  function systemOf(record, place, data) {
    const parts = [];
    if (record.error) {
      parts.push(element('p', 'error', record.error));
    } else if (record.failure) {
      const elsewhere = record.answer && (record.answer.how === 'after rewriting' ||
        record.answer.how === 'host cannot hold');
      parts.push(failureOf(record.failure, place, elsewhere ? 'As written, not converted' : null));
    } else if (record.crs) {
      parts.push(element('p', 'system', codeText(record.crs)));
      if (record.crs.replaced_by) {
        parts.push(element('p', 'replaced', 'replaced by ' + record.crs.replaced_by
          .map((r) => r.authority + ':' + r.code + ' ' + r.name).join('; ')));
      }
      const area = record.crs.area;
      if (area) {
        const figure = element('figure', 'area-of-use');
        figure.appendChild(mapOf(area, data || null));
        figure.appendChild(element('figcaption', null, 'Area of use: ' + area.name + ' (' +
          area.south + ' to ' + area.north + ' N, ' + area.west + ' to ' + area.east + ' E)' +
          (data && data.box ? '; the data\'s box is drawn beside it' : '')));
        parts.push(figure);
      }
    } else if (record.ok) {
      parts.push(element('p', 'system none', 'Converted, but no catalogue system matches'));
    }
    if (record.no_code) parts.push(element('p', 'no-code', 'Why no code: ' + record.no_code));
    if (record.candidates && record.candidates.length) {
      parts.push(listOf('candidates', record.no_code ? 'Nearest systems' : 'Same definition',
        record.candidates.map(candidateText), record.candidates_total));
    }
    if (record.warnings && record.warnings.length) {
      parts.push(listOf('warnings', 'Warnings', record.warnings, record.warnings_total));
    }
    if (record.notes && record.notes.length) {
      parts.push(listOf('notes', 'Notes', record.notes, record.notes_total));
    }
    return parts;
  }

  // The second reading, which writes a rejected file anew in ESRI form, when the record has
  // one; place is where its text stopped converting.
  function rewriteOf(rewrite, place, data) {
    const box = element('section', 'rewrite');
    box.appendChild(element('h3', null, 'After the rewrite into ESRI form'));
    if (rewrite.changes && rewrite.changes.length) {
      // The changes are folded: the answer stands above them.
      const folded = element('details', 'changes-folded');
      const count = rewrite.changes_total || rewrite.changes.length;
      folded.appendChild(element('summary', null, count + (count === 1 ? ' change' : ' changes')));
      folded.appendChild(listOf('changes', 'Changes', rewrite.changes.map((c) =>
        'line ' + c.line + ', column ' + c.column + ': ' + c.change), rewrite.changes_total));
      box.appendChild(folded);
    }
    const shown = { ok: rewrite.ok, crs: rewrite.crs, failure: rewrite.failure };
    if (rewrite.failure && !rewrite.failure.line) {
      const failure = rewrite.failure;
      box.appendChild(element('p', 'reason', 'Not rewritten: ' + (typeof failure === 'string'
        ? failure : failure.reason || JSON.stringify(failure))));
    } else {
      for (const part of systemOf(shown, place, data)) box.appendChild(part);
    }
    if (rewrite.text) box.appendChild(element('pre', 'esri-wkt', rewrite.text));
    return box;
  }

  // Bytes of a text the record wrote: Latin-1 where every character is one, as .prj files
  // are, UTF-8 otherwise.
  function prjBytes(text) {
    const bytes = [];
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if (code > 0xff) return new TextEncoder().encode(text);
      bytes.push(code);
    }
    return Uint8Array.from(bytes);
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

  // The ESRI WKT of an answer: the text of a rewrite that converted, else that of a file that
  // converted as written, which is read again ({text, bytes}, or {error}).
  async function esriWktOf(item) {
    const rewrite = item.answer.view.rewrite;
    if (rewrite && rewrite.ok && rewrite.text) return { text: rewrite.text, bytes: prjBytes(rewrite.text) };
    return item.read();
  }

  async function withWkt(item, use) {
    const wkt = await esriWktOf(item);
    if (wkt.error) {
      statusLine.textContent = 'Cannot read ' + item.name + ' again: ' + wkt.error;
      return;
    }
    use(wkt);
  }

  function buttonsOf(item) {
    const record = item.answer.view;
    const hasWkt = (record.rewrite && record.rewrite.ok && record.rewrite.text) || (record.ok && item.read);
    const bar = element('div', 'actions');
    const copyJson = element('button', 'copy-json', 'Copy JSON record');
    copyJson.type = 'button';
    copyJson.setAttribute('aria-label', 'Copy the JSON record of ' + item.name);
    copyJson.addEventListener('click', () => item.answer.json.text().then((json) => copyText(json, copyJson)));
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
    copyWkt.addEventListener('click', () => withWkt(item, (wkt) => copyText(wkt.text, copyWkt)));
    download.addEventListener('click', () => withWkt(item, (wkt) => {
      const url = URL.createObjectURL(new Blob([wkt.bytes], { type: 'application/octet-stream' }));
      const link = element('a');
      link.href = url;
      link.download = baseName(item.name) + '.prj';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    }));
    bar.appendChild(copyWkt);
    bar.appendChild(download);
    return bar;
  }

  // One answer as an element of class "result".
  function resultOf(item) {
    const record = item.answer.view;
    const crs = record.crs;
    const box = element('article', 'result');
    box.dataset.file = item.name;
    box.dataset.ok = record.ok ? 'true' : 'false';
    box.dataset.authority = crs ? crs.authority : '';
    box.dataset.code = crs ? String(crs.code) : '';
    box.dataset.how = record.answer ? record.answer.how : '';
    box.dataset.look = item.answer.look === false ? 'false' : 'true';
    box.setAttribute('aria-label', item.name);
    box.appendChild(element('h2', 'file', item.name));
    box.appendChild(element('p', 'headline', headlineText(item)));
    // The data was checked against the system found as written, else after the rewrite.
    const checked = record.ok ? record : record.rewrite && record.rewrite.ok ? record.rewrite : null;
    const dataBox = dataBoxOf(record.data, checked);
    const onMap = checked && record.data && record.data.bbox ? { box: dataBox } : null;
    for (const part of systemOf(record, item.place, checked === record ? onMap : null)) box.appendChild(part);
    if (record.data) {
      const projected = checked && checked.projected ? checked.projected.projection_type !== -1 : null;
      box.appendChild(dataOf(record.data, dataBox !== null, projected));
    }
    if (record.rewrite) {
      box.appendChild(rewriteOf(record.rewrite, item.rewritePlace, checked === record ? null : onMap));
    }
    const details = element('details', 'summary');
    details.appendChild(element('summary', null, 'As prjimport reports it'));
    details.appendChild(element('pre', null, item.answer.summary));
    const summaryLeft = item.answer.summaryTotal - item.answer.summary.length;
    if (summaryLeft > 0) {
      details.appendChild(element('p', 'more', '… and ' + summaryLeft +
        ' more characters, which the page does not show'));
    }
    box.appendChild(details);
    box.appendChild(buttonsOf(item));
    return box;
  }

  // An answer whose showing failed: the page's own error, said in the answer's place.
  function failedResultOf(item, error) {
    const record = { ok: false, error: 'the page could not show this answer: ' +
      (error instanceof Error ? error.message : String(error)) };
    return resultOf({ name: item.name, answer: { json: new Blob([JSON.stringify(record)]), view: record,
      summary: '', summaryTotal: 0 }, read: null });
  }

  // ---- the files given ----------------------------------------------------------------

  let generation = 0;   // a new set of files replaces the answers of the last one
  let given = [];       // the files of the current generation, as the worker numbers them
  let filesBusy = false;
  let pending = [];     // answers come, not yet shown
  let shown = 0;
  let readingName = null;
  let flushing = false;
  let answered = [];    // the answers shown, in the order they came: the table's rows
  let looking = 0;      // how many of them need a look
  let tableOnly = false;  // more answers than cards: the table, and a card on demand
  let chosen = null;    // the card shown on demand

  // Up to this many answers each get their card; beyond, the table stands alone and a row's
  // button shows its card, so that thousands of files cost a row each.
  const cardLimit = 20;

  // How an answer's input is read again, for its buttons: by the text area's worker, which
  // reads a file given, or an archive's entry as the files' worker did.
  function readerOf(source) {
    if (!source) return null;
    const file = given[source.file];
    return async () => {
      const reply = await textConverter.ask({ type: 'bytes', file, entry: source.entry || null });
      return reply.error ? { error: reply.error } : { text: reply.text, bytes: reply.bytes };
    };
  }

  // Shows the answers that came, in slices of about 12 ms, so that typing, scrolling and
  // the buttons stay responsive.
  function cardOf(item) {
    try {
      return resultOf(item);
    } catch (error) {
      return failedResultOf(item, error);
    }
  }

  // Shows the card of an answer of the table, in place of the last one shown so.
  function showCard(item) {
    const card = cardOf(item);
    card.classList.add('chosen');
    if (chosen) chosen.replaceWith(card); else results.appendChild(card);
    chosen = card;
    card.scrollIntoView({ block: 'nearest' });
    card.querySelector('h2').setAttribute('tabindex', '-1');
    card.querySelector('h2').focus();
  }

  // One answer as a row of the table.
  function rowOf(item) {
    const record = item.answer.view;
    const headline = headlineOf(item);
    const row = element('tr', 'row');
    row.dataset.file = item.name;
    row.dataset.ok = record.ok ? 'true' : 'false';
    row.dataset.how = record.answer ? record.answer.how : '';
    row.dataset.code = record.answer && record.answer.code !== undefined ? String(record.answer.code) : '';
    row.dataset.look = item.answer.look === false ? 'false' : 'true';
    row.appendChild(element('th', 'file', item.name)).scope = 'row';
    row.appendChild(element('td', 'answer-system', headline.system || ''));
    row.appendChild(element('td', 'how', headline.how));
    const cell = element('td');
    const button = element('button', 'show', 'Show');
    button.type = 'button';
    button.setAttribute('aria-label', 'Show the answer for ' + item.name);
    button.addEventListener('click', () => showCard(item));
    cell.appendChild(button);
    row.appendChild(cell);
    return row;
  }

  // The table's rows as prjimport --format csv writes them (of the files that need a look,
  // when the filter says so), its header first.
  function csvText() {
    const only = lookFilter.checked;
    let text = csvHeader;
    for (const item of answered) {
      if (item.answer.csv && (!only || item.answer.look !== false)) text += item.answer.csv;
    }
    return text;
  }

  function flush() {
    flushing = false;
    const sliceStart = performance.now();
    const fragment = document.createDocumentFragment();
    const rows = document.createDocumentFragment();
    while (pending.length && performance.now() - sliceStart < 12) {
      const item = pending.shift();
      answered.push(item);
      if (item.answer.look !== false) ++looking;
      rows.appendChild(rowOf(item));
      if (!tableOnly && answered.length > cardLimit) {
        // Too many for cards: the ones shown go, and the table stands for them all.
        tableOnly = true;
        for (const card of results.querySelectorAll('.result:not(.typed)')) card.remove();
        fragment.textContent = '';
      }
      if (!tableOnly) fragment.appendChild(cardOf(item));
      ++shown;
    }
    results.appendChild(fragment);
    tableBody.appendChild(rows);
    lookCount.textContent = String(looking);
    overview.hidden = answered.length < 2;
    if (pending.length) {
      flushing = true;
      setTimeout(flush, 0);
    }
    if (filesBusy || pending.length) {
      statusLine.textContent = shown + ' answered, reading on' +
        (readingName ? ' (' + readingName + ')' : '') + '…';
      tallyLine.textContent = '';
    } else {
      statusLine.textContent = shown + (shown === 1 ? ' answer.' : ' answers.');
      // The tool's closing line; without it (the converter was started anew meanwhile) the
      // count of answers stands alone.
      tallyLine.textContent = tallyText || (shown + ' files');
    }
  }

  function later() {
    if (flushing) return;
    flushing = true;
    setTimeout(flush, 0);
  }

  function onFilesMessage(message) {
    if (message.type === 'ready') return;
    if (message.type === 'failed') {
      // The worker failed between answers (it is started anew): what it was reading ends here.
      if (filesBusy) {
        filesBusy = false;
        statusLine.textContent = shown + ' answered; ' + message.message;
      }
      return;
    }
    if (message.generation !== generation) return;
    if (message.type === 'reading') {
      readingName = message.name;
    } else if (message.type === 'item') {
      message.item.read = readerOf(message.item.source);
      pending.push(message.item);
    } else if (message.type === 'done') {
      filesBusy = false;
      readingName = null;
      csvHeader = message.csvHeader || '';
      tallyText = message.tally;
    }
    later();
  }

  const filesConverter = new Converter(onFilesMessage);
  let csvHeader = '';   // the tool's CSV header, as the files' worker gives it
  let tallyText = null; // the tool's closing line of the files answered

  lookFilter.addEventListener('change', () => {
    overview.classList.toggle('only-look', lookFilter.checked);
    results.classList.toggle('only-look', lookFilter.checked);
  });
  downloadCsv.addEventListener('click', () => {
    const url = URL.createObjectURL(new Blob([csvText()], { type: 'text/csv' }));
    const link = element('a');
    link.href = url;
    link.download = lookFilter.checked ? 'prjimport-needs-look.csv' : 'prjimport.csv';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  });

  function takeFiles(files) {
    if (!files || !files.length) return;
    // Answers still coming for the last files are not wanted: their worker is started anew.
    if (filesBusy) filesConverter.restart();
    ++generation;
    given = Array.from(files);
    filesBusy = true;
    pending = [];
    shown = 0;
    readingName = null;
    answered = [];
    looking = 0;
    tableOnly = false;
    chosen = null;
    tallyText = null;
    tableBody.textContent = '';
    tallyLine.textContent = '';
    lookCount.textContent = '0';
    overview.hidden = true;
    results.textContent = '';
    if (typed) results.prepend(typed);
    statusLine.textContent = 'Reading ' + files.length + (files.length === 1 ? ' file…' : ' files…');
    filesConverter.post({ type: 'files', generation, files: given });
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

  // ---- the text area ------------------------------------------------------------------
  // The text is answered as it is typed: one text at a time goes to the worker, and while it
  // works only the latest text waits, so that the answer shown is always the newest.

  let typed = null;       // the element answering the text area
  let textSeq = 0;        // the number of the latest text asked
  let textAsked = false;  // a text is with the worker
  let textWaiting = false;

  function askTyped() {
    textWaiting = false;
    const text = wktArea.value;
    const seq = ++textSeq;
    if (text.trim() === '') {
      if (typed) typed.remove();
      typed = null;
      return;
    }
    textAsked = true;
    const bytes = new TextEncoder().encode(text);
    textConverter.post({ type: 'text', seq, bytes }, [bytes.buffer]);
  }

  function showTyped(message) {
    textAsked = false;
    if (message.seq === textSeq) {
      const item = message.item;
      const text = wktArea.value;
      item.read = async () => ({ text, bytes: new TextEncoder().encode(text) });
      let box;
      try {
        box = resultOf(item);
      } catch (error) {
        box = failedResultOf(item, error);
      }
      box.classList.add('typed');
      if (typed) typed.replaceWith(box); else results.prepend(box);
      typed = box;
    }
    if (textWaiting) askTyped();
  }

  function onTextMessage(message) {
    if (message.type === 'ready') {
      document.body.dataset.ready = 'true';
      if (!filesBusy && shown === 0) statusLine.textContent = 'Ready: paste a text or choose files.';
    } else if (message.type === 'answer') {
      showTyped(message);
    } else if (message.type === 'failed') {
      statusLine.textContent = message.message;
      textAsked = false;
      if (textWaiting) askTyped();
    }
  }

  const textConverter = new Converter(onTextMessage);

  wktArea.addEventListener('input', () => {
    if (textAsked) {
      textWaiting = true;
    } else {
      askTyped();
    }
  });

  // ---- start --------------------------------------------------------------------------

  drawCoastlines();
  if (wktArea.value.trim() !== '') askTyped();
})();
