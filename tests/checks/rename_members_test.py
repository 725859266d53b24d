#!/usr/bin/env python3
"""scripts/rename-members on a small tree: renames what it may, refuses clashes and keys, leaves
strings, public fields and unrelated files alone, and changes nothing when run again."""
import os
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]

TREE = {
    "src/a/Thing.h": """#pragma once
#include <string>
// A thing: _count says how many.
class Thing {
 public:
  int count() const { return _count; }
 private:
  int _count = 0;
  std::string _label{"the _count"};
  bool _clash = false;
  bool clash_ = true;
  int _keyed;
  int Helper(int _arg);
};
struct Open {
  int _shown = 1;
 protected:
  int _guarded = 2;
};
""",
    "src/a/Thing.cpp": """#include "a/Thing.h"
int Thing::Helper(int _arg) { _count += _arg; return _keyed; }
const char* kKey = "_keyed";
""",
    "tests/a/ThingTest.cpp": """#include "a/Thing.h"
struct Peek { int Of(Thing& t) { return t._count; } };
""",
    "src/b/Other.cpp": """// Nothing to do with Thing.
int Other(int _count) { return _count; }
""",
}

with tempfile.TemporaryDirectory() as root:
    for path, text in TREE.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)

    def run():
        return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)

    def read(path):
        with open(os.path.join(root, path)) as f:
            return f.read()

    first = run()
    print(first.stdout)
    header, source, test = read("src/a/Thing.h"), read("src/a/Thing.cpp"), read("tests/a/ThingTest.cpp")
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    check("int count_ = 0;" in header and "return count_;" in header, "the member and its uses are renamed")
    check("// A thing: count_ says how many." in header, "comments follow the member")
    check('label_{"the _count"}' in header, "a string spelled like a member stays as it is")
    check("t.count_" in test, "a test that includes the header follows")
    check("count_ += _arg" in source, "a parameter (not a member) keeps its name")
    check("bool _clash" in header and "_clash" in first.stdout, "a clash with an existing name_ is refused and listed")
    check("int _keyed;" in header and '"_keyed"' in source and "_keyed" in first.stdout, "a key string refuses the member")
    check("int _shown" in header and "_shown in Open" in first.stdout, "a public field waits for its owner, listed")
    check("int guarded_ = 2;" in header, "a protected member is renamed")
    check(read("src/b/Other.cpp") == TREE["src/b/Other.cpp"], "a file that does not see the class is left alone")
    check("src/b/Other.cpp" in first.stdout, "...and is listed for a look")
    check(first.returncode == 1, "something left means exit 1")

    before = {p: read(p) for p in TREE}
    second = run()
    check({p: read(p) for p in TREE} == before, "a second run changes nothing")
    check("renamed 0 members" in second.stdout, "a second run finds nothing new")

    for f in failures:
        print("FAILED:", f)
    sys.exit(1 if failures else 0)
