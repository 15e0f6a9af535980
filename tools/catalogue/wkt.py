"""ESRI's Well-Known Text read into a tree, as far as the generator needs it."""

import re


class Node:
    """One WKT element: its keyword, its quoted name and its children (Nodes or numbers)."""

    def __init__(self, keyword):
        self.keyword = keyword
        self.name = None
        self.children = []

    def child(self, keyword):
        for c in self.children:
            if isinstance(c, Node) and c.keyword == keyword:
                return c
        return None

    def all(self, keyword):
        return [c for c in self.children if isinstance(c, Node) and c.keyword == keyword]

    def numbers(self):
        return [c for c in self.children if isinstance(c, float)]


TOKEN = re.compile(r'\s*(?:(?P<word>[A-Za-z_][A-Za-z0-9_]*)|(?P<text>"[^"]*")|'
                   r'(?P<number>[-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?)|(?P<punct>[\[\],]))')


def parse_wkt(text):
    tokens = []
    pos = 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            if text[pos:].strip() == "":
                break
            raise ValueError("cannot read WKT at: " + text[pos:pos + 40])
        tokens.append((m.lastgroup, m.group(m.lastgroup)))
        pos = m.end()
    stack, root = [], None
    i = 0
    while i < len(tokens):
        kind, value = tokens[i]
        if kind == "word" and i + 1 < len(tokens) and tokens[i + 1][1] == "[":
            node = Node(value.upper())
            if stack:
                stack[-1].children.append(node)
            elif root is None:
                root = node
            else:
                break  # a second root (a VERTCS after the PROJCS): not part of this system
            stack.append(node)
            i += 2
            continue
        if kind == "text":
            if stack[-1].name is None and not stack[-1].children:
                stack[-1].name = value[1:-1]
            else:
                stack[-1].children.append(value[1:-1])
        elif kind == "number":
            stack[-1].children.append(float(value))
        elif value == "]":
            stack.pop()
            if not stack:
                break
        i += 1
    return root


def projection_name(tree):
    """The name of a PROJCS tree's PROJECTION, "" when it has none."""
    return (tree.child("PROJECTION") or Node("")).name or ""
