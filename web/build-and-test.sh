#!/bin/sh
# Builds the page (web/build.sh) and prjimport, and tests the page in Debian's chromium, headless, with the
# playwright-core that web/package-lock.json pins (no browser is downloaded). The screenshot
# goes to build-web/page.png.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps web
web/build.sh
# The tool itself, built for this machine, whose records and summaries the page's must equal.
cmake --build build-web/native -j "${JOBS:-$(nproc)}" --target prjimport
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
node web/test/page-test.mjs build-web/site build-web/page.png build-web/native/prjimport
