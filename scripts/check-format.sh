#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it,
# and names the lines. clang-format 14 (the version of the style file); a
# CLANG_FORMAT variable names another binary of that version.
#
#     scripts/check-format.sh              every tracked file
#     scripts/check-format.sh src/stampa   the tracked files under these paths
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$CLANG_FORMAT" ]; then
    echo "check-format: clang-format 14 is not installed (apt-get install clang-format-14)" >&2
    exit 2
fi
version=$("$CLANG_FORMAT" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [ "$version" != 14 ]; then
    echo "check-format: $CLANG_FORMAT is version $version; the style is checked with version 14" >&2
    exit 2
fi
mapfile -d '' files < <(git ls-files -z -- "${@:-.}" | grep -zE '\.(cpp|h)$' || true)
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no tracked C++ file under ${*:-.}"
    exit 0
fi
if printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$CLANG_FORMAT" --dry-run -Werror --style=file; then
    echo "check-format: ${#files[@]} files follow .clang-format"
else
    echo "check-format: the files above differ from .clang-format (clang-format -i FILE, or git clang-format for changed lines)" >&2
    exit 1
fi
