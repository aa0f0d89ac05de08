#!/usr/bin/env python3
# Writes the seeds of the photo_metadata fuzz target into the folder given: EXIF blocks in both
# byte orders (a description, both dates, a Windows title), a JPEG file with an EXIF block and an
# XMP packet, the packet alone, and a WebP file with both chunks.
import struct
import sys

folder, jpeg_path = sys.argv[1], sys.argv[2]


def tiff(big_endian, image_tags, exif_tags):
    order = '>' if big_endian else '<'
    image_tags = list(image_tags)
    if exif_tags:
        image_tags.append((0x8769, 4, b'\0\0\0\0'))
    image_at = 8
    exif_at = image_at + 2 + 12 * len(image_tags) + 4
    data_at = exif_at + (2 + 12 * len(exif_tags) + 4 if exif_tags else 0)
    data = bytearray()

    def directory(tags):
        out = bytearray(struct.pack(order + 'H', len(tags)))
        for tag, kind, value in tags:
            out += struct.pack(order + 'HHI', tag, kind, len(value) // (4 if kind == 4 else 1))
            if tag == 0x8769:
                out += struct.pack(order + 'I', exif_at)
            elif len(value) <= 4:
                out += value.ljust(4, b'\0')
            else:
                out += struct.pack(order + 'I', data_at + len(data))
                data.extend(value)
        return out + b'\0\0\0\0'

    head = (b'MM' if big_endian else b'II') + struct.pack(order + 'HI', 42, image_at)
    body = directory(image_tags) + (directory(exif_tags) if exif_tags else b'')
    return bytes(head + body + data)


def windows_text(text):
    return text.encode('utf-16-le') + b'\0\0'


def write(name, data):
    with open(f'{folder}/{name}', 'wb') as file:
        file.write(data)


image = [(0x10E, 2, b'Our garden\0'), (0x132, 2, b'2024:01:02 03:04:05\0'),
         (0x9C9B, 1, windows_text('Sommer \u00e9t\u00e9'))]
exif = [(0x9003, 2, b'2023:07:14 18:30:00\0')]
write('exif-le.tiff', tiff(False, image, exif))
write('exif-be.tiff', tiff(True, image, exif))

packet = (b'<x:xmpmeta><rdf:RDF><rdf:Description rdf:about=""><dc:description><rdf:Alt>'
          b'<rdf:li xml:lang="x-default">Fish &amp; chips &#233;</rdf:li></rdf:Alt></dc:description>'
          b'</rdf:Description></rdf:RDF></x:xmpmeta>')
write('packet.xmp', packet)


def app1(block):
    return b'\xff\xe1' + struct.pack('>H', len(block) + 2) + block


with open(jpeg_path, 'rb') as file:
    jpeg = file.read()
little = tiff(False, image, exif)
write('exif-xmp.jpg', jpeg[:2] + app1(b'Exif\0\0' + little) + app1(b'http://ns.adobe.com/xap/1.0/\0' + packet) + jpeg[2:])


def chunk(name, data):
    return name + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


body = b'WEBP' + chunk(b'VP8X', bytes(10)) + chunk(b'EXIF', little) + chunk(b'XMP ', packet)
write('metadata.webp', b'RIFF' + struct.pack('<I', len(body)) + body)
