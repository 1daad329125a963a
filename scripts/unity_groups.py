#!/usr/bin/env python3
"""Batches of a unity build that keep apart the files giving one file-local name to two things.

Reads lines "<target>\\t<source>[\\t<batch>]" (absolute paths of C++ sources; a
batch size of the target's own in place of --batch) and prints
"<target>\\t<source>\\t<group>" for the sources that join a batch; a source not
printed is compiled alone. A file-local name is one the file defines in an
anonymous namespace, as static at namespace scope, or as a macro: two files
naming one such thing in one batch would not compile, or worse would compile,
a call in one now choosing the other's overload; nor may a file's own name be
one another file of the batch uses, or the project headers it includes name
(a header's function, a type an enclosing using directive brings in). An alias
two files give in the same words is one declaration and keeps nothing apart; nor
may two files share a batch whose project headers, at any depth, define one name
of a namespace and bring another there with a using declaration. A file that
defines a macro before an include (the include may be in the batch already) or
has a using directive outside any namespace, or in an anonymous one outside any
other (it would reach the later files), is compiled alone; one inside a
namespace reaches the later files in that namespace, so only files with the
same directives share a batch.
Batches hold at most --batch files, taken in the target's order, so the same
sources always make the same batches (ccache finds the second build's).
"""
import argparse
import collections
import os
import re
import sys

_KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'catch', 'operator', 'main', 'decltype',
             'alignof', 'noexcept', 'static_assert', 'TEST', 'TEST_F', 'TEST_P'}


def _strip(src):
    src = re.sub(r'R"(\w*)\(.*?\)\1"', '""', src, flags=re.S)
    src = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', src)
    src = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", src)
    src = re.sub(r'/\*.*?\*/', ' ', src, flags=re.S)
    return re.sub(r'//[^\n]*', '', src)


_FUNC = re.compile(r'(?:^|[\s*&:>])(~?\w+)\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->[^{]*)?$')
_TYPE = re.compile(r'\b(?:struct|class|enum(?:\s+class)?|union)\s+(\w+)[^;]*$')
_INIT = re.compile(r'(\w+)\s*(?:\[[^\]]*\])*\s*=?\s*$')
_NS_LOCAL = re.compile(r'(?:template\s*<[^;{]*?>\s*)?(?:static|inline|constexpr|consteval|const\b|typedef|'
                       r'(?:using|namespace)\s+\w+\s*=)')
_VAR = re.compile(r'\b(\w+)\s*(?:\[[^\]]*\])*\s*(?:=[^;]*|\{[^;]*\}|\([^;]*\))?\s*$')


def local_names(text):
    """The file-local names a source defines, whether it must be compiled alone,
    every name it uses, its using directives and the names it declares at namespace scope."""
    s = _strip(text)
    alone = False
    names = set()
    seen_define = False
    for line in s.split('\n'):
        d = re.match(r'\s*#\s*define\s+(\w+)', line)
        if d:
            names.add(d.group(1))
            seen_define = True
        elif seen_define and re.match(r'\s*#\s*include\b', line):
            alone = True
    s = re.sub(r'^\s*#(?:[^\n]*\\\n)*[^\n]*', '', s, flags=re.M)
    stack = []  # 'ns', 'anon', 'enum' or 'other' for each open brace
    directives = set()
    declared = set()  # every name declared at namespace scope (what a header brings)
    aliases = {}  # file-local alias name: what it names (the same alias twice is one declaration)
    enum_start = 0
    last = 0
    for m in re.finditer(r'[{};]', s):
        seg = s[last:m.start()].strip()
        last = m.end()
        at_ns = all(k in ('ns', 'anon') for k in stack)
        anon = at_ns and 'anon' in stack
        # File-local at namespace scope: anonymous, static, const or constexpr
        # (internal linkage), inline (one definition a TU), aliases.
        local = at_ns and (anon or bool(_NS_LOCAL.match(seg)))
        c = m.group()
        if c == '{':
            if re.search(r'\bnamespace\s*$', seg):
                stack.append('anon')
                continue
            if re.search(r'\bnamespace\s+[\w:]+\s*$', seg) or re.search(r'extern\s+""\s*$', seg):
                stack.append('ns')
                continue
            if at_ns:
                f = _FUNC.search(seg)
                t = _TYPE.search(seg)
                v = _INIT.search(seg)
                name = t.group(1) if t else f.group(1) if f else v.group(1) if v else None
                if name:
                    declared.add(name)
                    if local and (anon or not t):
                        names.add(name)
                if re.search(r'\benum\b(?!\s+(?:class|struct)\b)[^;]*$', seg):
                    stack.append('enum')  # its values are names of the namespace
                    enum_start = m.end()
                    continue
            stack.append('other')
        elif c == '}':
            if stack and stack.pop() == 'enum':
                for e in re.findall(r'(?:^|,)\s*([A-Za-z_]\w*)', s[enum_start:m.start()]):
                    declared.add(e)
                    if anon:
                        names.add(e)
        elif not stack and re.match(r'using\s+namespace\b', seg):
            alone = True  # it would reach every later file of the batch
        elif at_ns and all(k == 'anon' for k in stack) and re.match(r'using\s+namespace\b', seg):
            alone = True  # an anonymous namespace outside any other reaches the later files too
        elif at_ns and re.match(r'using\s+namespace\b', seg):
            directives.add(re.sub(r'\s+', ' ', seg))
        elif at_ns and seg and not seg.startswith(('using namespace', 'friend')):
            u = re.match(r'(?:using|namespace)\s+(\w+)\s*=', seg)
            d = re.match(r'using\s+[\w:]*::(\w+)$', seg)
            t = re.match(r'(?:struct|class|enum(?:\s+class)?)\s+(\w+)', seg)
            f = re.search(r'(~?\w+)\s*\((?:[^()]|\([^()]*\))*\)[^()=]*$', seg)
            v = _VAR.search(seg)
            name = (u or d or t or f or v).group(1) if (u or d or t or f or v) else None
            if name:
                declared.add(name)
                if local and u:
                    what = ('anon ' if anon else '') + re.sub(r'\s+', ' ', seg[u.end():]).strip()
                    if aliases.setdefault(name, what) != what:
                        names.add(name)  # one name for two things in one file
                elif local and not t and not d:
                    names.add(name)
    # A member's name after . or -> cannot meet another file's free name.
    used = set(re.findall(r'(?<![\w.])(?<!->)[A-Za-z_]\w*', s))
    aliases = {n: w for n, w in aliases.items() if n not in names}
    return (names - _KEYWORDS, alone, used, frozenset(directives),
            declared - _KEYWORDS, aliases)


_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_HEADERS = {}


def header_names(src, text, root):
    """The names the project headers `src` includes itself declare at namespace
    scope: a file-local name of another file of the batch must not meet them."""
    names = set()
    for inc in re.findall(r'^\s*#\s*include\s*["<]([^">]+)[">]', text, flags=re.M):
        for base in (os.path.dirname(src), root):
            path = os.path.normpath(os.path.join(base, inc))
            if os.path.isfile(path):
                if path not in _HEADERS:
                    with open(path, encoding='utf-8', errors='replace') as f:
                        _HEADERS[path] = local_names(f.read())[4]
                names |= _HEADERS[path]
                break
    return names


def defined_types(text):
    """{qualified name: what} of the types a header defines at namespace scope ('' for
    a definition) and the names its using declarations bring there ('using ' and
    the name they bring): one name both defined and brought cannot be read twice."""
    s = _strip(text)
    s = re.sub(r'^\s*#(?:[^\n]*\\\n)*[^\n]*', '', s, flags=re.M)
    stack = []  # the namespace's name, or None for any other brace
    types = {}
    last = 0
    for m in re.finditer(r'[{};]', s):
        seg = s[last:m.start()].strip()
        last = m.end()
        at_ns = all(k is not None for k in stack)
        if m.group() == '{':
            n = re.search(r'\bnamespace\s*([\w:]*)\s*$', seg)
            t = _TYPE.search(seg) if at_ns else None
            if n:
                stack.append(n.group(1) or '(anonymous)')
            else:
                if t:
                    types['::'.join(stack + [t.group(1)])] = ''
                stack.append(None)
        elif m.group() == '}' and stack:
            stack.pop()
        elif at_ns:
            u = re.match(r'using\s+((?:\w+::)+(\w+))$', seg)
            if u:
                types['::'.join(stack + [u.group(2)])] = 'using ' + u.group(1)
    return types


_TYPES = {}


def header_types(src, text, root, seen=None):
    """{qualified type: header} of the project headers `src` includes, at any depth:
    two headers defining one type cannot be read in one batch."""
    seen = set() if seen is None else seen
    out = {}
    for inc in re.findall(r'^\s*#\s*include\s*["<]([^">]+)[">]', text, flags=re.M):
        for base in (os.path.dirname(src), root):
            path = os.path.normpath(os.path.join(base, inc))
            if os.path.isfile(path):
                if path not in seen:
                    seen.add(path)
                    with open(path, encoding='utf-8', errors='replace') as f:
                        body = f.read()
                    if path not in _TYPES:
                        _TYPES[path] = defined_types(body)
                    out.update({t: w or path for t, w in _TYPES[path].items()})
                    out.update(header_types(path, body, root, seen))
                break
    return out


def groups(target, sources, batch, root=_ROOT):
    """Greedy, in order: each source into the first open batch where no file uses a
    name another defines as its own (a header's function of that name included).
    Files whose alias (namespace x = ..., using X = ...) names the same thing in
    the same words may share a batch: C++ takes the second as the same declaration."""
    open_groups = []  # [own names, every name used, count, id, using directives, aliases, names used unaliased,
    #                    {type its headers define: header}]
    out = []
    for src in sources:
        try:
            with open(src, encoding='utf-8', errors='replace') as f:
                text = f.read()
            own, alone, used, directives, _, aliases = local_names(text)
            used |= header_names(src, text, root)
            types = header_types(src, text, root)
        except OSError:
            continue  # made by the build: compiled alone
        if alone:
            continue
        # What another file's alias of the same words must not meet: a use of the
        # name by a file that does not give it that alias itself.
        bare = used - set(aliases)
        for g in open_groups:
            if g[2] >= batch or g[4] != directives or (g[0] & used) or (own & g[1]):
                continue
            same = {n for n, w in aliases.items() if g[5].get(n) == w}
            if any(n in g[1] for n in set(aliases) - same) or (same & g[6]):
                continue
            if any(n in bare for n in g[5]):
                continue
            if any(g[7].get(t, h) != h for t, h in types.items()):
                continue
            break
        else:
            g = [set(), set(), 0, len(open_groups), directives, {}, set(), {}]
            open_groups.append(g)
        g[0] |= own
        g[1] |= used
        g[2] += 1
        g[5].update(aliases)
        g[6] |= bare
        g[7].update(types)
        out.append((src, f'{target}_{g[3]}'))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('manifest')
    ap.add_argument('--batch', type=int, default=8)
    ap.add_argument('--root', default=_ROOT, help='the folder <...> includes are found below')
    a = ap.parse_args()
    by_target = collections.OrderedDict()
    sizes = {}
    with open(a.manifest) as f:
        for line in f:
            target, _, rest = line.rstrip('\n').partition('\t')
            src, _, size = rest.partition('\t')
            if src:
                by_target.setdefault(target, []).append(src)
                if size:
                    sizes[target] = int(size)
    for target, sources in by_target.items():
        for src, g in groups(target, sources, sizes.get(target, a.batch), a.root):
            sys.stdout.write(f'{target}\t{src}\t{g}\n')


if __name__ == '__main__':
    main()
