#!/usr/bin/env bash
# scripts/check-file-ops on a small tree: a raw removal, rename or copy planted in a source is
# caught, in each of its forms, and named by file and line; the same calls in the owner, in a
# comment or in a test pass, and so does a call of the owner's functions.
#
#   file-ops-check.sh <source root> <work folder>
set -u
src=$1 work=$2
check="$src/scripts/check-file-ops"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
tree() { rm -rf "$work"; mkdir -p "$work/framework/core" "$work/framework/shell/tests" "$work/program"; }

planted=(
  'std::filesystem::remove(name, ec);'
  'fs::remove_all(folder, ec);'
  'fs::rename(a, b, ec);'
  'fs::copy_file(a, b, ec);'
  '::unlink(path.c_str());'
  'if (::rename(a.c_str(), b.c_str()) != 0) return;'
  'unlinkat(dirfd, name, 0);'
  'renameat(dirfd, a, dirfd, b);'
  'std::remove(path.c_str());'
  'QFile::remove(name);'
  'QFile file(name); file.remove();'
  'QDir(folder).removeRecursively();'
)
for call in "${planted[@]}"; do
  tree
  printf '#include <x>\nvoid F()\n{\n    %s\n}\n' "$call" >"$work/program/Planted.cpp"
  if out=$("$check" "$work" 2>&1); then
    fail "not caught: $call"
  elif ! grep -q "program/Planted.cpp:4:" <<<"$out"; then
    fail "caught without its file and line: $call: $out"
  fi
done

# A project's file named by hand, around the owner's roles.
named=(
  'const std::string dump = Globals().GetBaseFileName() + ".pld";'
  'p.replace_extension(".log");'
  'auto grid = fs::path(input).replace_extension("plm");'
  'std::string report = base + ".txt";'
  'fileName = base.string() + (mode == 1 ? ".txt" : ".pdf");'
  'const auto pdf = input.stem().string() + ".pdf";'
  'name = ChangeFileExt(input, ".plr");'
)
for call in "${named[@]}"; do
  tree
  printf '#include <x>\nvoid F()\n{\n    %s\n}\n' "$call" >"$work/program/Planted.cpp"
  if out=$("$check" "$work" 2>&1); then
    fail "not caught: $call"
  elif ! grep -q "program/Planted.cpp:4:" <<<"$out"; then
    fail "caught without its file and line: $call: $out"
  fi
done
tree
printf 'void F() { files.Of(TKFileRole::Log); ExportProposalFor(input).string() + ".pdf"; Support() + ".txt"; }\n' >"$work/program/Named.cpp"
"$check" "$work" >/dev/null 2>&1 || fail "a name asked of the owner was taken for one made by hand: $("$check" "$work" 2>&1)"

tree
line='fs::remove(name, ec); ::rename(a.c_str(), b.c_str());'
printf 'void F() { %s }\n' "$line" >"$work/framework/core/MKProjectFiles.cpp"
printf 'void F() { %s }\n' "$line" >"$work/framework/shell/tests/SomeTest.cpp"
printf 'void F() { RemoveFile(name); RenameFile(a, b); } // not fs::remove(name)\n' >"$work/program/Clean.cpp"
printf 'void F() { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }\n' >"$work/program/Algorithm.cpp"
"$check" "$work" >/dev/null 2>&1 || fail "the owner, a test, a comment or an algorithm was taken for a raw call: $("$check" "$work" 2>&1)"

[ $failures -eq 0 ] || exit 1
echo "file-ops check: OK (${#planted[@]} planted calls and ${#named[@]} hand-made names caught)"
