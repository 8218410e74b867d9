#!/usr/bin/env python3
"""tools/include-graph on small trees of its own: the check names each forbidden include and
fails, passes a tree that keeps to its order, and the graph finds the cycles."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "include-graph")

LAYERS = textwrap.dedent("""\
    # Layers
    ```layers
    core:              # the bottom
    render: core       # above core
    ui: core render
    ```
    """)


def run(root, *args):
    done = subprocess.run([sys.executable, TOOL, *args, root], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


class IncludeGraphTest(unittest.TestCase):
    def tree(self, files, layers=LAYERS):
        root = tempfile.mkdtemp(prefix="include-graph-")
        self.addCleanup(shutil.rmtree, root)
        files = dict(files)
        if layers is not None:
            files["platform/Layers.md"] = layers
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    def test_a_tree_that_keeps_to_its_order_passes(self):
        root = self.tree({
            "platform/core/Math.h": "#pragma once\n#include <cmath>\n",
            "platform/render/Mesh.h": '#include "platform/core/Math.h"\n',
            "platform/ui/Text.cpp": '#include "platform/ui/Text.h"\n#include "platform/render/Mesh.h"\n'
                                    '#include "stb_truetype.h"\n',
            "game/Zombie.cpp": '#include "platform/ui/Text.h"\n',
        })
        code, out = run(root, "--check")
        self.assertEqual(code, 0, out)

    def test_each_forbidden_include_is_named_with_its_file_line_and_edge(self):
        cases = [
            # (file, text, what the report must say)
            ("platform/render/Mesh.cpp", '#include "platform/core/Math.h"\n#include "platform/ui/Text.h"\n',
             'platform/render/Mesh.cpp:2: render -> ui is against the layer order'),
            ("platform/core/World.h", '\n\n  #  include "platform/render/Mesh.h"\n',
             'platform/core/World.h:3: core -> render is against the layer order'),
            ("platform/ui/Text.inl", '#include "game/combat/Arma.h"\n',
             'platform/ui/Text.inl:1: platform/ui -> game/'),
            ("platform/render/Light.h", '#include "app/Main.h"\n',
             'platform/render/Light.h:1: platform/render -> app/'),
            ("game/flow/Menu.cpp", '#include "platform/ui/Text.h"\n#include "app/Shell.h"\n',
             'game/flow/Menu.cpp:2: game -> app/'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, out = run(self.tree({path: text}), "--check")
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_the_order_itself_is_checked(self):
        cases = [
            # a folder that names one above it, so the order would allow a cycle
            ("```layers\ncore: render\nrender: core\n```\n", {},
             "platform/Layers.md: core may include render, which is not a folder listed above it"),
            # a folder on disk the order does not place
            (LAYERS, {"platform/audio/Clip.h": "#pragma once\n"},
             "platform/audio: a folder missing from the layer order"),
            # a folder in the order that is not on disk
            ("```layers\ncore:\nrender: core\nui: core render\nnet: core\n```\n", {},
             "platform/Layers.md: net is not a folder under platform/"),
            ("no block here\n", {}, "no ```layers block"),
        ]
        for layers, files, expected in cases:
            with self.subTest(expected=expected):
                base = {"platform/core/A.h": "", "platform/render/B.h": "", "platform/ui/C.h": ""}
                base.update(files)
                code, out = run(self.tree(base, layers), "--check")
                self.assertNotEqual(code, 0, out)
                self.assertIn(expected, out)

    def test_the_graph_lists_the_edges_and_the_cycle_with_the_includes_that_close_it(self):
        root = self.tree({
            "platform/core/A.h": "",
            "platform/render/B.h": '#include "platform/core/A.h"\n#include "platform/ui/C.h"\n',
            "platform/ui/C.h": '#include "platform/render/B.h"\n#include "platform/render/B.h"\n',
        })
        code, out = run(root)
        self.assertEqual(code, 0, out)
        self.assertIn("  render -> core(1) ui(1)", out)
        self.assertIn("  ui -> render(2)", out)
        self.assertIn("cycle of 2 folders: render ui", out)
        self.assertIn("render -> ui  platform/render/B.h:2", out)
        self.assertIn("ui -> render  platform/ui/C.h:1", out)
        self.assertNotIn("no cycles", out)


if __name__ == "__main__":
    unittest.main()
