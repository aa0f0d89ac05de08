#!/usr/bin/env python3
"""Gives the primary image of a HEIF file a rotation (irot) and, optionally, a mirror (imir)
property, as phones store a photo taken sideways, without touching its coded pixels.

Usage: turn_heif.py IN OUT QUARTER_TURNS_ANTICLOCKWISE [MIRROR_AXIS]
(MIRROR_AXIS 0: about the vertical axis, left and right swapped; 1: about the horizontal axis)
"""
import struct
import sys


def box_at(data, at):
    size, kind = struct.unpack(">I4s", data[at:at + 8])
    return size, kind.decode()


def children(data, start, end):
    at = start
    while at < end:
        size, kind = box_at(data, at)
        yield kind, at, size
        at += size


def find(data, start, end, kind):
    for found, at, size in children(data, start, end):
        if found == kind:
            return at, size
    raise SystemExit(f"no {kind} box")


def main():
    source, target, turns = sys.argv[1], sys.argv[2], int(sys.argv[3])
    axis = int(sys.argv[4]) if len(sys.argv) > 4 else None
    data = bytearray(open(source, "rb").read())
    meta, meta_size = find(data, 0, len(data), "meta")
    body = meta + 12  # meta is a full box
    primary = struct.unpack(">H", data[find(data, body, meta + meta_size, "pitm")[0] + 12:][:2])[0]
    iprp, iprp_size = find(data, body, meta + meta_size, "iprp")
    ipco, ipco_size = find(data, iprp + 8, iprp + iprp_size, "ipco")
    ipma, ipma_size = find(data, iprp + 8, iprp + iprp_size, "ipma")
    iloc, _ = find(data, body, meta + meta_size, "iloc")

    properties = struct.pack(">I4sB", 9, b"irot", turns & 3)
    if axis is not None:
        properties += struct.pack(">I4sB", 9, b"imir", axis & 1)
    count = len(list(children(data, ipco + 8, ipco + ipco_size)))
    new_indexes = [count + 1] + ([count + 2] if axis is not None else [])

    # The associations of the primary image gain the new properties, marked essential.
    version, flags = data[ipma + 8], int.from_bytes(data[ipma + 9:ipma + 12], "big")
    wide_ids, wide_indexes = version >= 1, bool(flags & 1)
    at = ipma + 12
    entries = struct.unpack(">I", data[at:at + 4])[0]
    at += 4
    insert_at = None
    for _ in range(entries):
        item = int.from_bytes(data[at:at + (4 if wide_ids else 2)], "big")
        at += 4 if wide_ids else 2
        associations = data[at]
        if item == primary:
            data[at] = associations + len(new_indexes)
            insert_at = at + 1 + associations * (2 if wide_indexes else 1)
        at += 1 + associations * (2 if wide_indexes else 1)
    if insert_at is None:
        raise SystemExit("the primary image has no properties")
    added = b"".join((0x8000 | i).to_bytes(2, "big") if wide_indexes else (0x80 | i).to_bytes(1, "big")
                     for i in new_indexes)
    data[insert_at:insert_at] = added
    data[ipco + ipco_size:ipco + ipco_size] = properties
    grown = len(added) + len(properties)
    for box, size in ((ipma + len(properties), ipma_size + len(added)), (ipco, ipco_size + len(properties)),
                      (iprp, iprp_size + grown), (meta, meta_size + grown)):
        data[box:box + 4] = struct.pack(">I", size)

    # Item data stored in the file (construction method 0) moved by what meta grew, when meta
    # comes before it; iloc itself lies before iprp here, so its position did not change.
    assert iloc < iprp
    version = data[iloc + 8]
    sizes = data[iloc + 12] >> 4, data[iloc + 12] & 15, data[iloc + 13] >> 4, data[iloc + 13] & 15
    offset_size, length_size, base_size, index_size = sizes
    at = iloc + 14
    item_count = struct.unpack(">H" if version < 2 else ">I", data[at:at + (2 if version < 2 else 4)])[0]
    at += 2 if version < 2 else 4

    def shift(field_at, field_size):
        value = int.from_bytes(data[field_at:field_at + field_size], "big")
        if field_size and value >= meta + meta_size - grown:
            data[field_at:field_at + field_size] = (value + grown).to_bytes(field_size, "big")

    for _ in range(item_count):
        at += 2 if version < 2 else 4
        method = 0
        if version in (1, 2):
            method = int.from_bytes(data[at:at + 2], "big") & 15
            at += 2
        at += 2  # data reference index
        base_at = at
        at += base_size
        extents = struct.unpack(">H", data[at:at + 2])[0]
        at += 2
        if method == 0 and base_size:
            shift(base_at, base_size)
        for _ in range(extents):
            if version in (1, 2) and index_size:
                at += index_size
            if method == 0 and not base_size:
                shift(at, offset_size)
            at += offset_size + length_size
    open(target, "wb").write(data)


main()
