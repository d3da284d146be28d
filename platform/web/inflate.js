// SPDX-License-Identifier: GPL-3.0-or-later
// Raw deflate decoded by the page itself, for a browser that has no DecompressionStream for it
// (Safari before 16.4, Firefox before 113, Chromium before 103). A file of its own beside the
// program's script, which loads it only there: the others need not take its bytes over a slow
// line. Small rather than fast: each Huffman code is read a bit at a time, a few milliseconds for
// the program.
var kolmiraInflate = function (input) {
    var at = 0;
    var bits = 0;
    var count = 0;
    var out = new Uint8Array(input.length * 4);
    var size = 0;

    // The next n bits, the first one read the lowest.
    var read = function (n) {
        while (count < n) {
            if (at >= input.length)
                throw new Error('the program is cut short');
            bits |= input[at++] << count;
            count += 8;
        }
        var value = bits & ((1 << n) - 1);
        bits >>>= n;
        count -= n;
        return value;
    };

    var put = function (byte) {
        if (size === out.length) {
            var larger = new Uint8Array(size * 2 + 1024);
            larger.set(out);
            out = larger;
        }
        out[size++] = byte;
    };

    // A canonical code from its code lengths: how many codes of each length, and the symbols in
    // the order of their codes.
    var code = function (lengths) {
        var counts = new Uint16Array(16);
        var offsets = new Uint16Array(16);
        var symbols = [];
        var i;
        for (i = 0; i < lengths.length; ++i)
            counts[lengths[i]]++;
        counts[0] = 0;
        for (i = 1; i < 15; ++i)
            offsets[i + 1] = offsets[i] + counts[i];
        for (i = 0; i < lengths.length; ++i) {
            if (lengths[i])
                symbols[offsets[lengths[i]]++] = i;
        }
        return [counts, symbols];
    };

    // The codes of one length follow those of the length before, shifted by one bit.
    var decode = function (table) {
        var value = 0;
        var first = 0;
        var index = 0;
        for (var length = 1; length < 16; ++length) {
            value |= read(1);
            var n = table[0][length];
            if (value - first < n)
                return table[1][index + value - first];
            index += n;
            first = (first + n) << 1;
            value <<= 1;
        }
        throw new Error('the program holds a code that is none');
    };

    // A length or a distance: below 2^k its symbol gives it, above in groups of 2^k that take one
    // extra bit more each.
    var span = function (symbol, k, least) {
        if (symbol < 1 << k)
            return symbol + least;
        var extra = (symbol >> k) - 1;
        return (((1 << k) | (symbol & ((1 << k) - 1))) << extra) + least + read(extra);
    };

    var lengths;
    var i;
    var last;
    do {
        last = read(1);
        var type = read(2);
        if (type === 0) {
            // Stored: from the next whole byte, its length, the length's complement, the bytes.
            bits = count = 0;
            var length = input[at] | (input[at + 1] << 8);
            at += 4;
            for (i = 0; i < length; ++i)
                put(input[at++]);
            continue;
        }
        var literals;
        var distances;
        if (type === 1) {
            lengths = [];
            for (i = 0; i < 288; ++i)
                lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
            literals = code(lengths);
            lengths = [];
            for (i = 0; i < 30; ++i)
                lengths[i] = 5;
            distances = code(lengths);
        } else if (type === 2) {
            var literalCount = read(5) + 257;
            var distanceCount = read(5) + 1;
            var lengthCount = read(4) + 4;
            var order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
            var codeLengths = new Uint8Array(19);
            for (i = 0; i < lengthCount; ++i)
                codeLengths[order[i]] = read(3);
            var lengthCode = code(codeLengths);
            lengths = [];
            while (lengths.length < literalCount + distanceCount) {
                var symbol = decode(lengthCode);
                if (symbol < 16) {
                    lengths.push(symbol);
                } else {
                    // 16 repeats the length before, 17 and 18 give runs of no code.
                    var repeated = symbol === 16 ? lengths[lengths.length - 1] : 0;
                    var times = symbol === 16 ? 3 + read(2) : symbol === 17 ? 3 + read(3) : 11 + read(7);
                    while (times--)
                        lengths.push(repeated);
                }
            }
            literals = code(lengths.slice(0, literalCount));
            distances = code(lengths.slice(literalCount));
        } else {
            throw new Error('the program holds a block of no kind');
        }
        for (;;) {
            var literal = decode(literals);
            if (literal < 256) {
                put(literal);
            } else if (literal === 256) {
                break;
            } else {
                var copied = literal === 285 ? 258 : span(literal - 257, 2, 3);
                var distance = span(decode(distances), 1, 1);
                while (copied--)
                    put(out[size - distance]);
            }
        }
    } while (!last);
    return out.subarray(0, size);
};
