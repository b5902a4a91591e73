#!/usr/bin/env python3
"""Independent reader/writer for .NET Remoting Binary Format (NRBF) streams.

Written separately from the game's own save code so the two can be
cross-checked against each other.

  nrbf_check.py read FILE                               root members as JSON
  nrbf_check.py write JSON_FILE OUT_FILE CLASS LIBRARY  JSON object -> stream
  nrbf_check.py selftest                                round-trip a sample

Exit codes: 0 ok, 1 malformed input, 2 usage error.
"""
import datetime
import json
import math
import os
import struct
import sys
import tempfile

USAGE = __doc__.split("\n\n")[2]

# Primitive type codes.
BOOLEAN, BYTE, CHAR, DECIMAL, DOUBLE, INT16, INT32, INT64 = 1, 2, 3, 5, 6, 7, 8, 9
SBYTE, SINGLE, TIMESPAN, DATETIME, UINT16, UINT32, UINT64, STRING = 10, 11, 12, 13, 14, 15, 16, 18
FIXED = {BYTE: "<B", DOUBLE: "<d", INT16: "<h", INT32: "<i", INT64: "<q", SBYTE: "<b",
         SINGLE: "<f", TIMESPAN: "<q", UINT16: "<H", UINT32: "<I", UINT64: "<Q"}
PRIMITIVES = set(FIXED) | {BOOLEAN, CHAR, DECIMAL, DATETIME, STRING}

# Binary type codes used in member and array element type info.
T_PRIMITIVE, T_STRING, T_OBJECT, T_SYSTEM_CLASS, T_CLASS = 0, 1, 2, 3, 4
T_OBJECT_ARRAY, T_STRING_ARRAY, T_PRIMITIVE_ARRAY = 5, 6, 7

CLASS_RECORDS = {1, 2, 3, 4, 5}
OBJECT_RECORDS = CLASS_RECORDS | {6, 7, 15, 16, 17}
MAX_TICKS = 3155378975999999999          # 9999-12-31T23:59:59.9999999
MAX_ELEMENTS = 10_000_000                 # a few null-run bytes could otherwise ask for gigabytes


class Malformed(Exception):
    def __init__(self, msg, offset):
        super().__init__(f"{msg} at byte offset {offset}")


class Ref:
    """An object id to look up once the whole stream is read (forward references are legal)."""
    def __init__(self, oid, offset):
        self.oid, self.offset = oid, offset


class NullRun:
    def __init__(self, count, offset):
        self.count, self.offset = count, offset


def single_value(v):
    """Shortest decimal that maps back to the same 32-bit float, so 0.1f prints as 0.1."""
    if not math.isfinite(v):
        return v
    for digits in range(1, 10):
        text = "%.*g" % (digits, v)
        try:
            if struct.unpack("<f", struct.pack("<f", float(text)))[0] == v:
                return float(text)
        except OverflowError:          # rounding up past the largest float32
            pass
    return v


def datetime_text(raw, offset):
    ticks, kind = raw & ((1 << 62) - 1), raw >> 62   # low 62 bits are 100ns ticks, top 2 the kind
    if ticks > MAX_TICKS:
        raise Malformed("DateTime out of range", offset)
    dt = datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=ticks // 10)
    return (dt.isoformat(timespec="seconds") + ".%07d" % (ticks % 10_000_000)
            + ("Z" if kind == 1 else ""))


def shape(values, lengths):
    """Turn the flat element list of a multi-dimensional array into nested lists."""
    if len(lengths) <= 1:
        return values
    step = math.prod(lengths[1:])
    return [shape(values[i * step:(i + 1) * step], lengths[1:]) for i in range(lengths[0])]


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0
        self.objects = {}      # object id -> ("class", names, values) | ("array", values, lengths) | ("string", text)
        self.classes = {}      # object id -> (names, member types); ClassWithId reuses these
        self.libraries = set()

    # --- low-level fields ---
    def take(self, n):
        if n > len(self.data) - self.pos:
            raise Malformed(f"truncated: need {n} more byte(s)", self.pos)
        self.pos += n
        return self.data[self.pos - n:self.pos]

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def byte(self):
        return self.take(1)[0]

    def i32(self):
        return self.unpack("<i")

    def count(self):
        start, n = self.pos, self.i32()
        if n < 0:
            raise Malformed(f"negative count {n}", start)
        return n

    def lps(self):
        start, length = self.pos, 0
        for shift in range(0, 35, 7):          # 7 bits per byte, high bit = more follows
            b = self.byte()
            length |= (b & 0x7F) << shift
            if not b & 0x80:
                break
        else:
            raise Malformed("string length prefix longer than 5 bytes", start)
        if length > 0x7FFFFFFF:
            raise Malformed("string length exceeds Int32", start)
        try:
            return self.take(length).decode("utf-8")
        except UnicodeDecodeError:
            raise Malformed("invalid UTF-8 in string", start) from None

    def prim_code(self):
        start, code = self.pos, self.byte()
        if code not in PRIMITIVES:
            raise Malformed(f"invalid primitive type {code}", start)
        return code

    def primitive(self, code):
        start = self.pos
        if code == SINGLE:
            return single_value(self.unpack("<f"))
        if code in FIXED:
            return self.unpack(FIXED[code])
        if code == BOOLEAN:
            b = self.byte()
            if b > 1:
                raise Malformed(f"Boolean byte {b} is neither 0 nor 1", start)
            return b == 1
        if code == CHAR:                        # one UTF-8 encoded character
            lead = self.byte()
            n = 1 if lead < 0x80 else 2 if lead >> 5 == 6 else 3 if lead >> 4 == 14 else 4 if lead >> 3 == 30 else 0
            try:
                if n == 0:
                    raise UnicodeDecodeError("utf-8", b"", 0, 1, "bad lead byte")
                return (bytes([lead]) + self.take(n - 1)).decode("utf-8")
            except UnicodeDecodeError:
                raise Malformed("invalid UTF-8 Char", start) from None
        if code == DATETIME:
            return datetime_text(self.unpack("<Q"), start)
        return self.lps()                       # Decimal (kept as text) and String

    # --- type information ---
    def type_extra(self, kind):
        if kind in (T_PRIMITIVE, T_PRIMITIVE_ARRAY):
            return self.prim_code()
        if kind == T_SYSTEM_CLASS:
            return self.lps()
        if kind == T_CLASS:
            return (self.lps(), self.i32())     # class name, library id
        return None

    def binary_type(self):
        start, kind = self.pos, self.byte()
        if kind > T_PRIMITIVE_ARRAY:
            raise Malformed(f"invalid binary type {kind}", start)
        return kind

    # --- records ---
    def define(self, oid, obj, start):
        if oid in self.objects:
            raise Malformed(f"duplicate object id {oid}", start)
        self.objects[oid] = obj

    def library(self):
        start, lid = self.pos, self.i32()
        self.lps()
        if lid in self.libraries:
            raise Malformed(f"duplicate library id {lid}", start)
        self.libraries.add(lid)

    def class_record(self, rt, start):
        if rt == 1:                             # ClassWithId: metadata comes from an earlier class record
            oid, mstart, meta = self.i32(), self.pos, self.i32()
            if meta not in self.classes:
                raise Malformed(f"ClassWithId refers to unknown metadata id {meta}", mstart)
            names, types = self.classes[meta]
        else:
            oid, nstart = self.i32(), self.pos
            self.lps()                          # class name is not needed for the JSON view
            names = [self.lps() for _ in range(self.count())]
            if len(set(names)) != len(names):
                raise Malformed("duplicate member name", nstart)
            types = None
            if rt in (4, 5):
                kinds = [self.binary_type() for _ in names]
                types = [(k, self.type_extra(k)) for k in kinds]
            if rt in (3, 5):
                lstart, lid = self.pos, self.i32()
                if lid not in self.libraries:
                    raise Malformed(f"unknown library id {lid}", lstart)
            self.classes[oid] = (names, types)
        values = []
        self.define(oid, ("class", names, values), start)
        for i in range(len(names)):
            if types is not None and types[i][0] == T_PRIMITIVE:
                values.append(self.primitive(types[i][1]))   # typed primitives are stored inline
            else:
                values.append(self.value_record())
        return oid

    def array_record(self, rt, start):
        oid = self.i32()
        if rt == 7:                             # BinaryArray
            tstart, atype = self.pos, self.byte()
            if atype > 5:
                raise Malformed(f"invalid array type {atype}", tstart)
            rstart, rank = self.pos, self.count()
            if rank < 1:
                raise Malformed("array rank below 1", rstart)
            lengths = [self.count() for _ in range(rank)]
            if atype >= 3:                      # the *Offset kinds carry lower bounds; they don't change values
                for _ in range(rank):
                    self.i32()
            kind = self.binary_type()
            elem = (kind, self.type_extra(kind))
        else:
            lengths = [self.count()]
            elem = (T_PRIMITIVE, self.prim_code()) if rt == 15 else (T_OBJECT, None)
        total = math.prod(lengths)
        if total > MAX_ELEMENTS:
            raise Malformed(f"array of {total} elements is beyond this checker's limit", start)
        values = []
        self.define(oid, ("array", values, lengths), start)
        while len(values) < total:
            if elem[0] == T_PRIMITIVE:
                values.append(self.primitive(elem[1]))
                continue
            v = self.value_record(in_array=True)
            if isinstance(v, NullRun):
                if v.count > total - len(values):
                    raise Malformed("null run runs past the end of the array", v.offset)
                values.extend([None] * v.count)
            else:
                values.append(v)
        return oid

    def object_record(self, rt, start):
        """Read a class, string or array record and return its object id."""
        if rt in CLASS_RECORDS:
            return self.class_record(rt, start)
        if rt == 6:
            oid = self.i32()
            self.define(oid, ("string", self.lps()), start)
            return oid
        return self.array_record(rt, start)

    def value_record(self, in_array=False):
        """One member or element value that is not an inline primitive."""
        while True:
            start, rt = self.pos, self.byte()
            if rt == 12:                        # libraries may precede the record that uses them
                self.library()
                continue
            if rt in OBJECT_RECORDS:               # inline object: refer to it like any other
                return Ref(self.object_record(rt, start), start)
            if rt == 8:
                return self.primitive(self.prim_code())
            if rt == 9:
                return Ref(self.i32(), start)
            if rt == 10:
                return None
            if in_array and rt in (13, 14):
                return NullRun(self.byte() if rt == 13 else self.count(), start)
            raise Malformed(f"unexpected record type {rt}", start)

    def parse(self):
        if self.byte() != 0:
            raise Malformed("stream does not start with a header record", 0)
        root, _header_id, major, minor = (self.i32() for _ in range(4))
        if (major, minor) != (1, 0):
            raise Malformed(f"unsupported version {major}.{minor}", 9)
        while True:
            start, rt = self.pos, self.byte()
            if rt == 11:
                break
            if rt == 12:
                self.library()
            elif rt in OBJECT_RECORDS:
                self.object_record(rt, start)
            else:
                raise Malformed(f"unexpected record type {rt}", start)
        if self.pos != len(self.data):
            raise Malformed("data after MessageEnd", self.pos)
        if self.objects.get(root, ("",))[0] != "class":
            raise Malformed(f"root id {root} is not a class object", 1)
        return self.resolve(Ref(root, 1), set())

    def resolve(self, v, active):
        if not isinstance(v, Ref):
            return v
        if v.oid not in self.objects:
            raise Malformed(f"reference to undefined object id {v.oid}", v.offset)
        if v.oid in active:
            return {"$ref": v.oid}              # a cycle cannot be printed as plain JSON
        obj = self.objects[v.oid]
        if obj[0] == "string":
            return obj[1]
        active.add(v.oid)
        if obj[0] == "class":
            out = {n: self.resolve(x, active) for n, x in zip(obj[1], obj[2])}
        else:
            out = shape([self.resolve(x, active) for x in obj[1]], obj[2])
        active.discard(v.oid)
        return out


def read_stream(data):
    reader = Reader(data)
    try:
        return reader.parse()
    except RecursionError:
        raise Malformed("nesting too deep", reader.pos) from None


# --- writer ---

def lps(text):
    raw = text.encode("utf-8")
    n, prefix = len(raw), bytearray()
    while True:                                 # 7 bits per byte, high bit = more follows
        prefix.append((n & 0x7F) | (0x80 if n > 0x7F else 0))
        n >>= 7
        if not n:
            return bytes(prefix) + raw


def i32(*values):
    return struct.pack("<%di" % len(values), *values)


def pack_single(name, x):
    try:
        return struct.pack("<f", float(x))
    except OverflowError:
        raise ValueError(f"member {name!r}: {x!r} does not fit a Single") from None


def classify(name, v):
    if isinstance(v, bool):
        return "bool"
    if isinstance(v, int):
        if not -2**31 <= v < 2**31:
            raise ValueError(f"member {name!r}: {v} does not fit Int32")
        return "int"
    if isinstance(v, float):
        return "float"
    if isinstance(v, list):
        if v and all(isinstance(x, bool) for x in v):
            return "bools"
        if v and all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v):
            return "floats"
        if all(x is None or isinstance(x, str) for x in v):
            return "strings"
    raise ValueError(f"member {name!r}: unsupported value {v!r}")


# kind -> (binary type, additional type info)
TYPE_INFO = {"int": (T_PRIMITIVE, bytes([INT32])), "float": (T_PRIMITIVE, bytes([SINGLE])),
             "bool": (T_PRIMITIVE, bytes([BOOLEAN])), "bools": (T_PRIMITIVE_ARRAY, bytes([BOOLEAN])),
             "floats": (T_PRIMITIVE_ARRAY, bytes([SINGLE])), "strings": (T_STRING_ARRAY, b"")}


def write_stream(members, class_name, library_name):
    kinds = [(n, classify(n, v), v) for n, v in members.items()]
    arrays = [(n, k, v) for n, k, v in kinds if k in ("bools", "floats", "strings")]
    # Array ids count down from 100 and strings count up above that, so a reader
    # that assumes ids follow record order (1, 2, 3, ...) fails on this stream.
    top = max(100, len(arrays) + 2)
    array_id = {n: top - i for i, (n, _, _) in enumerate(arrays)}
    out = bytearray(b"\x00" + i32(1, -1, 1, 0))
    out += b"\x0c" + i32(2) + lps(library_name)
    out += b"\x05" + i32(1) + lps(class_name) + i32(len(kinds))
    out += b"".join(lps(n) for n, _, _ in kinds)
    out += bytes(TYPE_INFO[k][0] for _, k, _ in kinds)
    out += b"".join(TYPE_INFO[k][1] for _, k, _ in kinds)
    out += i32(2)
    for n, k, v in kinds:
        if k == "int":
            out += i32(v)
        elif k == "float":
            out += pack_single(n, v)
        elif k == "bool":
            out += bytes([v])
        else:
            out += b"\x09" + i32(array_id[n])
    next_id, seen = top + 1, {}
    for n, k, v in reversed(arrays):           # reverse member order: record order proves nothing
        if k == "bools":
            out += b"\x0f" + i32(array_id[n], len(v)) + bytes([BOOLEAN]) + bytes(v)
        elif k == "floats":
            out += b"\x0f" + i32(array_id[n], len(v)) + bytes([SINGLE])
            out += b"".join(pack_single(n, x) for x in v)
        else:
            out += b"\x11" + i32(array_id[n], len(v))
            for s in v:
                if s is None:
                    out += b"\x0a"
                elif s in seen:                 # repeated text points back at the first copy
                    out += b"\x09" + i32(seen[s])
                else:
                    seen[s] = next_id
                    out += b"\x06" + i32(next_id) + lps(s)
                    next_id += 1
    return bytes(out + b"\x0b")


def load_json_object(path):
    raw = open(path, "rb").read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Malformed("invalid UTF-8", e.start) from None
    try:
        value = json.loads(text)
    except json.JSONDecodeError as e:
        raise Malformed(f"invalid JSON ({e.msg})", len(text[:e.pos].encode("utf-8"))) from None
    if not isinstance(value, dict):
        raise Malformed("JSON root is not an object", 0)
    return value


def selftest():
    sample = {"level": 7, "gold": -2147483648, "health": 999.0, "speed": 0.1,
              "alive": True, "hardMode": False,
              "flags": [True, False, True], "position": [1.5, -2.0, 999.0, 0.1],
              "names": ["Ann", None, "Zo\u00eb", "Ann", "x" * 200, None],
              "tags": ["Ann", "y"], "empty": []}
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "sample.nrbf")
        with open(path, "wb") as f:
            f.write(write_stream(sample, "SaveData", "Assembly-CSharp"))
        data = open(path, "rb").read()
    got = read_stream(data)
    if json.dumps(got) != json.dumps(sample):
        print("selftest FAILED: round trip differs\n" + json.dumps(got), file=sys.stderr)
        return 1
    for cut in range(len(data)):                # every truncation must be reported, not crash
        try:
            read_stream(data[:cut])
        except Malformed:
            continue
        print(f"selftest FAILED: {cut}-byte prefix was accepted", file=sys.stderr)
        return 1
    print(f"selftest ok ({len(data)} bytes, {len(sample)} members)")
    return 0


def main(argv):
    args = argv[1:]
    try:
        if args[:1] == ["read"] and len(args) == 2:
            data = open(args[1], "rb").read()
            print(json.dumps(read_stream(data)))
        elif args[:1] == ["write"] and len(args) == 5:
            members = load_json_object(args[1])
            data = write_stream(members, args[3], args[4])
            with open(args[2], "wb") as f:
                f.write(data)
        elif args == ["selftest"]:
            return selftest()
        else:
            print("usage:\n" + USAGE, file=sys.stderr)
            return 2
    except (Malformed, ValueError) as e:
        print(f"malformed input: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
