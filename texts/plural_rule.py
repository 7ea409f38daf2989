"""A catalogue's Plural-Forms rule, read as gettext reads it and made into C++.

The rule comes from a file that translators edit, and it is compiled into every program, so
it is read strictly: n, whole numbers, gettext's operators (?: || && == != < > <= >= + - * / %
and !) and parentheses, nothing else. What is written out is rebuilt from the parsed rule,
never copied from the catalogue.
"""
import re

HEADER = re.compile(r"\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*([^;]*?)\s*;?\s*")
TOKEN = re.compile(r"\s*(?:(n)\b|(\d+)|(\|\||&&|==|!=|<=|>=|[<>+\-*/%!?:()]))")
# gettext's binary operators, from the loosest to the tightest; each level is left-associative.
LEVELS = (("||",), ("&&",), ("==", "!="), ("<", ">", "<=", ">="), ("+", "-"), ("*", "/", "%"))
# More forms than any language has.
MAX_FORMS = 6
# The counts the rule is tried on before it is taken: each must give a form the catalogue has.
TRIED = range(0, 1001)
MASK = (1 << 64) - 1


class RuleError(Exception):
    pass


def _tokens(text):
    tokens, at = [], 0
    while at < len(text):
        if text[at:].strip() == "":
            break
        match = TOKEN.match(text, at)
        if not match:
            raise RuleError(f"{text[at:at + 10].strip()!r} is not allowed in a plural rule")
        tokens.append(match[0].strip())
        at = match.end()
    return tokens


class _Parser:
    def __init__(self, text):
        self.tokens = _tokens(text)
        self.at = 0

    def peek(self):
        return self.tokens[self.at] if self.at < len(self.tokens) else None

    def take(self, wanted=None):
        token = self.peek()
        if token is None or (wanted is not None and token != wanted):
            raise RuleError(f"expected {wanted or 'more'} in the plural rule, found {token or 'its end'}")
        self.at += 1
        return token

    def expression(self):
        condition = self.binary(0)
        if self.peek() != "?":
            return condition
        self.take("?")
        then = self.expression()
        self.take(":")
        return ("?", condition, then, self.expression())

    def binary(self, level):
        if level == len(LEVELS):
            return self.unary()
        left = self.binary(level + 1)
        while self.peek() in LEVELS[level]:
            operator = self.take()
            left = (operator, left, self.binary(level + 1))
        return left

    def unary(self):
        if self.peek() == "!":
            self.take()
            return ("!", self.unary())
        return self.primary()

    def primary(self):
        token = self.take()
        if token == "n":
            return ("n",)
        if token.isdigit():
            if int(token) > 0xFFFFFFFF:
                raise RuleError(f"{token} is too large for a plural rule")
            return ("number", int(token))
        if token == "(":
            inner = self.expression()
            self.take(")")
            return inner
        raise RuleError(f"{token!r} cannot start an expression in the plural rule")


def evaluate(tree, n):
    """The form the rule gives for n, computed on unsigned 64-bit integers as C++ does."""
    kind = tree[0]
    if kind == "n":
        return n
    if kind == "number":
        return tree[1]
    if kind == "!":
        return int(evaluate(tree[1], n) == 0)
    if kind == "?":
        return evaluate(tree[2] if evaluate(tree[1], n) else tree[3], n)
    a, b = evaluate(tree[1], n), evaluate(tree[2], n)
    if kind in ("/", "%"):
        if b == 0:
            raise RuleError(f"the plural rule divides by zero for n = {n}")
        return a // b if kind == "/" else a % b
    return {
        "||": lambda: int(bool(a) or bool(b)), "&&": lambda: int(bool(a) and bool(b)),
        "==": lambda: int(a == b), "!=": lambda: int(a != b), "<": lambda: int(a < b), ">": lambda: int(a > b),
        "<=": lambda: int(a <= b), ">=": lambda: int(a >= b), "+": lambda: (a + b) & MASK,
        "-": lambda: (a - b) & MASK, "*": lambda: (a * b) & MASK,
    }[kind]()


def read(header):
    """(number of forms, parsed rule) from a Plural-Forms header's value."""
    match = HEADER.fullmatch(header)
    if not match:
        raise RuleError(f"{header!r} is not 'nplurals=N; plural=EXPRESSION;'")
    forms = int(match[1])
    if not 1 <= forms <= MAX_FORMS:
        raise RuleError(f"nplurals={forms}: a language has 1 to {MAX_FORMS} forms")
    parser = _Parser(match[2])
    try:
        tree = parser.expression()
    except RecursionError:
        raise RuleError("the plural rule is nested too deeply") from None
    if parser.peek() is not None:
        raise RuleError(f"{parser.peek()!r} after the end of the plural rule")
    for n in TRIED:
        if evaluate(tree, n) >= forms:
            raise RuleError(f"the plural rule gives form {evaluate(tree, n)} for n = {n}, of {forms} forms")
    return forms, tree


def cpp(tree):
    """The rule as a C++ expression of the count N, an unsigned long; its operators are the generated
    header's, which give 0 or 1 for a truth and 0 for a division by zero."""
    kind = tree[0]
    if kind == "n":
        return "N"
    if kind == "number":
        return f"{tree[1]}UL"
    if kind == "!":
        return f"plural::Truth(!{cpp(tree[1])})"
    if kind == "?":
        return f"({cpp(tree[1])} ? {cpp(tree[2])} : {cpp(tree[3])})"
    a, b = cpp(tree[1]), cpp(tree[2])
    if kind == "/":
        return f"plural::Quotient({a}, {b})"
    if kind == "%":
        return f"plural::Remainder({a}, {b})"
    if kind in ("+", "-", "*"):
        return f"({a} {kind} {b})"
    return f"plural::Truth({a} {kind} {b})"
