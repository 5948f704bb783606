/*
 * Tests a tagged binary value format by writing values with ValueWriter and reading them back with
 * ValueReader, over a byte array in memory and over a QIODevice. Most cases pin exact bytes: each
 * value starts with a tag byte, integers take the narrowest width that holds them, and a text
 * takes the shortest of its 8-bit, UTF-8 or UTF-16 forms. Other cases cover conversions the reader
 * accepts between value kinds, the exception type and message on bad or short data, and texts read
 * back that must behave as independent QStrings. Each data-driven slot has a _data slot that fills
 * its rows.
 */
#include <QtTest>

#include <functional>
#include <random>

#include "core/files/valuestream.h"
#include "support/testsupport.h"

// QTest runs the private slots in declaration order, feeding each slot from the _data slot of the
// same name.
class tst_ValueStream : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a value, whether to write it with WriteInt64, and the exact bytes expected;
    // every row reads back through ReadInt64, so the narrow forms must widen to 64 bits.
    void integerWidth_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("as64");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("zero") << qint64(0) << false << Bytes({2, 0});
        QTest::newRow("127") << qint64(127) << false << Bytes({2, 127});
        // -128 fits one signed byte, stored as its two's-complement byte 128.
        QTest::newRow("-128") << qint64(-128) << false << Bytes({2, 128});
        // 128 is one past the signed byte maximum, so it takes two bytes, low first: 128 then 0.
        QTest::newRow("128 needs two bytes") << qint64(128) << false << Bytes({3, 128, 0});
        // -129 as a 16-bit value is 0xFF7F, stored low byte first as 127, 255.
        QTest::newRow("-129") << qint64(-129) << false << Bytes({3, 127, 255});
        // 32768 is one past the 16-bit maximum of 32767, so four bytes are used.
        QTest::newRow("32768 needs four") << qint64(32768) << false << Bytes({4, 0, 128, 0, 0});
        QTest::newRow("int32 min") << qint64(INT32_MIN) << false << Bytes({4, 0, 0, 0, 128});
        // WriteInt64 still picks the narrowest form: 5 takes a single value byte.
        QTest::newRow("64-bit small") << qint64(5) << true << Bytes({2, 5});
        // 3000000000 does not fit int32, so all eight bytes follow: 0xB2D05E00 low byte first,
        // then four zeros.
        QTest::newRow("64-bit beyond int32")
            << qint64(3000000000LL) << true << Bytes({19, 0x00, 0x5E, 0xD0, 0xB2, 0, 0, 0, 0});
    }
    void integerWidth()
    {
        QFETCH(qint64, value);
        QFETCH(bool, as64);
        QFETCH(QByteArray, expected);
        ValueWriter w;
        // The cast is exact here, as every row not flagged as64 fits int32.
        if (as64)
            w.WriteInt64(value);
        else
            w.WriteInteger(static_cast<int32_t>(value));
        QCOMPARE(w.Data(), expected);
        ValueReader r(w.Data());
        QCOMPARE(r.ReadInt64(), value);
        // AtEnd shows the read consumed exactly the written bytes.
        QVERIFY(r.AtEnd());
    }

    // Only a prefix is pinned per row, enough to show the chosen form, its count and the first
    // characters.
    void stringEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("ascii short") << QStringLiteral("abc") << Bytes({6, 3, 97, 98, 99});
        // Empty text is not 7-bit, and its 0 UTF-8 bytes are not fewer than 0 UTF-16 bytes, so it
        // falls to UTF-16 with count 0.
        QTest::newRow("empty is utf16") << QString() << Bytes({18, 0, 0, 0, 0});
        // é is two UTF-8 bytes and one two-byte UTF-16 unit; a tie goes to UTF-16.
        QTest::newRow("one accented letter is utf16") << QStringLiteral("\u00e9") << Bytes({18, 1, 0, 0, 0, 233, 0});
        // "aé" is 3 UTF-8 bytes against 4 in UTF-16, so UTF-8 with byte count 3.
        QTest::newRow("mostly latin is utf8") << QStringLiteral("a\u00e9") << Bytes({20, 3, 0, 0, 0, 97, 195, 169});
        // 255 is the most the one-byte length can hold.
        QTest::newRow("255 ascii") << QString(255, QLatin1Char('x')) << Bytes({6, 255});
        // 256 units switch to the 32-bit count, 0x100 stored as 0, 1, 0, 0.
        QTest::newRow("256 ascii") << QString(256, QLatin1Char('x')) << Bytes({12, 0, 1, 0, 0});
        // Three Cyrillic letters are 6 bytes either way, so the tie goes to UTF-16.
        QTest::newRow("cyrillic is utf16") << QStringLiteral("\u0420\u0443\u0431") << Bytes({18, 3, 0, 0, 0});
        // UTF-8 only while it is shorter than UTF-16: 2 + 6 bytes for 4
        // units is not, 3 + 6 for 5 is.
        QTest::newRow("two 7-bit units and two ideographs are utf16")
            << QStringLiteral("ab\u65e5\u672c") << Bytes({18, 4, 0, 0, 0, 97, 0, 98, 0, 0xE5, 0x65});
        QTest::newRow("three 7-bit units and two ideographs are utf8")
            << QStringLiteral("abc\u65e5\u672c") << Bytes({20, 9, 0, 0, 0, 97, 98, 99, 0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC});
        // "Lot 12345678901234567, " is 23 bytes, the six Cyrillic letters 12 and ". Safe" 6: 41
        // UTF-8 bytes against 70 in UTF-16.
        QTest::newRow("7-bit run, cyrillic, 7-bit run is utf8")
            << QStringLiteral("Lot 12345678901234567, \u043f\u0430\u0442\u0438\u043d\u0430. Safe")
            << Bytes({20, 41, 0, 0, 0, 76, 111, 116, 32, 49});
        // 302 UTF-8 bytes (0x12E, stored 46, 1) against 602 in UTF-16.
        QTest::newRow("long 7-bit text ending in an accent is utf8")
            << QString(300, QLatin1Char('x')) + QStringLiteral("\u00e9") << Bytes({20, 46, 1, 0, 0, 120});
        // 310 units (0x136, stored 54, 1) are 620 bytes in UTF-16 against 910 in UTF-8.
        QTest::newRow("long text turning to ideographs is utf16")
            << QString(10, QLatin1Char('x')) + QString(300, QChar(0x65e5)) << Bytes({18, 54, 1, 0, 0, 120, 0});
    }
    void stringEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, prefix);
        ValueWriter w;
        w.WriteString(text);
        // On failure the written bytes are printed in hex.
        QVERIFY2(w.Data().startsWith(prefix), w.Data().toHex().constData());
        ValueReader r(w.Data());
        QCOMPARE(r.ReadString(), text);
        QVERIFY(r.AtEnd());
    }

    // An empty text may come in any of the four text forms (other writers
    // use the short 8-bit one); it reads as an empty text, not a null one,
    // whether looked up among the repeated texts or not.
    void emptyTextsInEveryForm()
    {
        // Four empty texts back to back, one in each text form, each with a zero length or count.
        const QByteArray bytes = Bytes({6, 0, 12, 0, 0, 0, 0, 20, 0, 0, 0, 0, 18, 0, 0, 0, 0});
        // A fresh reader per pass, so both read calls see all four forms.
        for (const bool shared : {true, false}) {
            ValueReader r(bytes);
            for (int form = 0; form < 4; ++form) {
                const QString t = shared ? r.ReadString() : r.ReadUniqueString();
                // The form index is put in the failure message to show which one broke.
                QVERIFY2(t.isEmpty() && !t.isNull(), qPrintable(QString::number(form)));
            }
            QVERIFY(r.AtEnd());
        }
    }

    void otherValues()
    {
        ValueWriter w;
        w.WriteBoolean(true);
        w.WriteSingle(1.0f);
        w.WriteCurrency(15000);
        // One byte for true; a tag with 1.0f as IEEE bits 0x3F800000, low byte first; a tag with
        // 15000 (0x3A98) as an eight-byte little-endian count.
        QCOMPARE(w.Data(), Bytes({9, 15, 0, 0, 128, 63, 16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}));
        ValueReader r(w.Data());
        QCOMPARE(r.ReadBoolean(), true);
        QCOMPARE(r.ReadSingle(), 1.0f);
        QCOMPARE(r.ReadCurrency(), Money(15000));
    }

    // Nothing is written here, only decoded. In the short row 0x80 reads as € and 0xE9 as é; in
    // the next, length 0x15 is 21 bytes: 18 of 7-bit text, then 0x80, 0x81 and z, with 0x81 kept
    // as U+0081.
    void cp1252Text_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        // An 8-bit string from an older writer holds Windows-1252 bytes.
        QTest::newRow("short") << Bytes({6, 3, 0x80, 0xE9, 0x41}) << QStringLiteral("\u20ac\u00e9A");
        // Long 7-bit runs are widened in blocks; a code-page byte after one
        // must still be mapped, and one of the five unassigned bytes kept.
        QTest::newRow("after a long 7-bit run")
            << QByteArray("\x06\x15" "0123456789abcdefgh\x80\x81z", 23)
            << QStringLiteral("0123456789abcdefgh\u20ac\u0081z");
        // Length 0x21 is 33 bytes, all 7-bit, in the form with a 32-bit count.
        QTest::newRow("long form, all 7-bit")
            << QByteArray("\x0c\x21\x00\x00\x00" "0123456789abcdef0123456789abcdefX", 38)
            << QStringLiteral("0123456789abcdef0123456789abcdefX");
    }
    void cp1252Text()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        ValueReader r(data);
        QCOMPARE(r.ReadString(), text);
        QVERIFY(r.AtEnd());
    }

    // A surrogate without its partner has no UTF-8 form: such text is
    // written as UTF-16 so that a rewrite never changes it.
    void unpairedSurrogates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tag");
        // The two halves of one emoji, used apart so that neither has its partner.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("lone high at the end of 7-bit text") << QStringLiteral("Lot 12") + high << int(vaWString);
        QTest::newRow("lone low first") << QString(low) + QStringLiteral("abc") << int(vaWString);
        // Low before high is no pair, since a pair needs a high unit followed by a low one.
        QTest::newRow("pair reversed") << QStringLiteral("x") + low + high << int(vaWString);
        QTest::newRow("lone high in Latin text")
            << QStringLiteral("Vente n\u00b0 5, patin\u00e9 ") + high + QStringLiteral("ok") << int(vaWString);
        QTest::newRow("lone high alone") << QString(high) << int(vaWString);
        // A whole pair is one character of four UTF-8 bytes.
        QTest::newRow("pair in 7-bit text is UTF-8")
            << QStringLiteral("abc") + high + low << int(vaUTF8String);
    }
    void unpairedSurrogates()
    {
        QFETCH(QString, text);
        QFETCH(int, tag);
        ValueWriter w;
        w.WriteString(text);
        // The first byte written is the tag that names the chosen form.
        QCOMPARE(int(uint8_t(w.Data()[0])), tag);
        ValueReader r(w.Data());
        const QString back = r.ReadString();
        QCOMPARE(back, text);
        QVERIFY(r.AtEnd());
        // Writing the text read back must give the same bytes again, so the lone surrogate
        // survives reading unchanged.
        ValueWriter again;
        again.WriteString(back);
        QCOMPARE(again.Data(), w.Data());
    }

    // Every text is stored in the shortest of its forms, byte for byte as
    // defined here from Qt's own encoders: 7-bit text as 8-bit bytes, other
    // text as UTF-8 while that is shorter than UTF-16, else (and for a
    // surrogate without its partner) as UTF-16. Written to memory and
    // streamed to a device alike, and read back unchanged.
    void stringFormsByDefinition_data()
    {
        // Rows give only the text; the expected bytes are derived in stringFormsByDefinition.
        QTest::addColumn<QString>("text");
        // One code point above U+FFFF: a surrogate pair of two units and four UTF-8 bytes.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("empty") << QString();
        QTest::newRow("one 7-bit unit") << QStringLiteral("P");
        QTest::newRow("latin-1 word") << QStringLiteral("M\u00fcnzb\u00f6rse K\u00f6ln");
        QTest::newRow("euro sign") << QStringLiteral("\u20ac 12,50");
        QTest::newRow("cyrillic words parted by spaces")
            << QStringLiteral("\u041b\u043e\u0442 12345, \u043f\u0430\u0442\u0438\u043d\u0430.\r\n\u0421\u0435\u0440\u0442\u0438\u0444\u0438\u043a\u0430\u0442");
        QTest::newRow("greek path") << QStringLiteral("R~\u0395\u03bb\u03bb\u03ac\u03b4\u03b1\\123456a.jpg");
        // 4 letters are 8 bytes either way, a tie that goes to UTF-16; with one space added, 9
        // UTF-8 bytes beat 10.
        QTest::newRow("cyrillic only, utf8 as long as utf16") << QStringLiteral("\u0421\u0435\u0439\u0444");
        QTest::newRow("cyrillic with one 7-bit unit") << QStringLiteral("\u0421\u0435\u0439\u0444 ");
        QTest::newRow("ideographs") << QStringLiteral("\u5165\u672d\u4f1a\u3067\u8cfc\u5165");
        // 17 units: 3 + 12 + 1 + 21 = 37 UTF-8 bytes against 34 in UTF-16.
        QTest::newRow("7-bit then cyrillic then ideographs: utf16 at the end")
            << QStringLiteral("ab \u043f\u0430\u0442\u0438\u043d\u0430 \u65e5\u672c\u65e5\u672c\u65e5\u672c\u65e5");
        // 17 units again, but 9 + 12 + 1 + 3 = 25 UTF-8 bytes against 34.
        QTest::newRow("7-bit then cyrillic then one ideograph: utf8")
            << QStringLiteral("abcdefgh \u043f\u0430\u0442\u0438\u043d\u0430 \u65e5");
        QTest::newRow("surrogate pair") << QStringLiteral("ab") + emoji + QStringLiteral("cd");
        // Two pairs are 8 bytes either way, so UTF-16.
        QTest::newRow("surrogate pairs only") << emoji + emoji;
        QTest::newRow("lone high surrogate") << QStringLiteral("abc") + QChar(0xD83D) + QStringLiteral("def");
        QTest::newRow("lone low surrogate at the end") << QStringLiteral("abc\u00e9") + QChar(0xDE00);
        // The final high unit has no low after it, so it counts as lone.
        QTest::newRow("pair cut by the end") << QStringLiteral("abcdef") + QChar(0xD83D);
        // 254 x and é make 256 UTF-8 bytes; not being 7-bit, the text cannot use the 255-unit
        // short form.
        QTest::newRow("255 units, last one accented") << QString(254, QLatin1Char('x')) + QStringLiteral("\u00e9");
        // 120001 UTF-8 bytes against 160002 in UTF-16.
        QTest::newRow("long cyrillic beyond a block")
            << QString(40000, QChar(0x0416)) + QString(40001, QLatin1Char(' '));
        QTest::newRow("long 7-bit beyond a block") << QString(70000, QLatin1Char('q'));
        QTest::newRow("long ideographs beyond a block") << QString(70000, QChar(0x65e5));
        // One lone surrogate at the very end forces UTF-16 for all 70001 units.
        QTest::newRow("long mixed with a lone surrogate far in")
            << QString(30000, QChar(0x00e9)) + QString(40000, QLatin1Char('a')) + QChar(0xDC00);
    }
    void stringFormsByDefinition()
    {
        QFETCH(QString, text);
        // c counts UTF-16 units, which is both the UTF-16 count and the 8-bit length.
        const qsizetype c = text.size();
        QByteArray expected;
        // Appends v as four bytes, least significant first, as every count in the format is
        // stored.
        auto le32 = [&expected](qsizetype v) {
            for (int i = 0; i < 4; ++i)
                expected.append(char((quint32(v) >> (8 * i)) & 0xFF));
        };
        bool loneSurrogate = false;
        // A high unit directly followed by a low one is stepped over as a pair; any other
        // surrogate unit marks the text.
        for (qsizetype i = 0; i < c; ++i) {
            if (text[i].isHighSurrogate() && i + 1 < c && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                loneSurrogate = true;
        }
        // Starts false for an empty text, so it takes the UTF-16 branch below, as its UTF-8 size 0
        // is not below 0.
        bool sevenBit = c > 0;
        for (QChar ch : text)
            sevenBit = sevenBit && ch.unicode() < 0x80;
        const QByteArray utf8 = text.toUtf8();
        // The branch order is the rule itself: short 7-bit, long 7-bit, UTF-8 if well formed and
        // strictly shorter, else UTF-16.
        if (sevenBit && c <= 255) {
            expected = QByteArray(1, char(vaString)) + char(c) + text.toLatin1();
        } else if (sevenBit) {
            expected.append(char(vaLString));
            le32(c);
            expected += text.toLatin1();
        } else if (!loneSurrogate && utf8.size() < 2 * c) {
            expected.append(char(vaUTF8String));
            le32(utf8.size());
            expected += utf8;
        } else {
            expected.append(char(vaWString));
            le32(c);
            // Each unit as two bytes, low byte first.
            for (QChar ch : text)
                expected.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
        }

        ValueWriter w;
        w.WriteString(text);
        w.WriteInteger(7);  // what follows is not disturbed
        // The 7 after the text is one tag byte and one value byte, hence exactly two more.
        QCOMPARE(w.Data().size(), expected.size() + 2);
        QVERIFY2(w.Data().startsWith(expected), w.Data().left(24).toHex().constData());

        QBuffer device;
        device.open(QIODevice::WriteOnly);
        // The same writes to a device must give the same bytes once Finish has flushed them.
        ValueWriter streamed(device);
        streamed.WriteString(text);
        streamed.WriteInteger(7);
        QVERIFY(streamed.Finish());
        QCOMPARE(device.data(), w.Data());

        // Both read calls must decode every form alike and stop just before the 7.
        for (bool unique : {false, true}) {
            ValueReader r(w.Data());
            QCOMPARE(unique ? r.ReadUniqueString() : r.ReadString(), text);
            QCOMPARE(r.ReadInteger(), 7);
            QVERIFY(r.AtEnd());
        }
    }

    // A short text that comes again and again is made once and shared:
    // each copy still behaves as a text of its own, while the reader lives
    // and after it is gone, however many copies were handed out.
    void repeatedTextsStayTheirOwn()
    {
        // Declared outside the block, so the texts outlive writer, reader and bytes.
        QList<QString> read;
        {
            ValueWriter w;
            // 5000 pairs: "PCGS", then the Cyrillic text when i is not a multiple of 3, else
            // "Album" with i mod 5.
            for (int i = 0; i < 5000; ++i) {
                w.WriteString(QStringLiteral("PCGS"));
                w.WriteString(i % 3 ? QStringLiteral("\u0421\u0435\u0439\u0444 2") : QStringLiteral("Album %1").arg(i % 5));
            }
            ValueReader r(w.Data());
            while (!r.AtEnd())
                read << r.ReadString();
        }
        QCOMPARE(read.size(), 10000);
        // Each edit below changes one of the repeated texts; the checks show the others unchanged.
        read[0].append(QLatin1Char('!'));
        read[2].data()[0] = QLatin1Char('N');
        read[3].clear();
        // Index 9003 is the second text of pair 4501, and 4501 mod 3 is 1, so it is the Cyrillic
        // one.
        QString kept = read[9003];  // entry 4501: the cyrillic one
        // After indices 4 to 8999 go, read[4] is the old read[9000], the "PCGS" of pair 4500.
        read.erase(read.begin() + 4, read.begin() + 9000);
        QCOMPARE(read[0], QStringLiteral("PCGS!"));
        QCOMPARE(read[1], QStringLiteral("Album 0"));
        QCOMPARE(read[2], QStringLiteral("NCGS"));
        QVERIFY(read[3].isEmpty());
        QCOMPARE(read[4], QStringLiteral("PCGS"));
        QCOMPARE(kept, QStringLiteral("\u0421\u0435\u0439\u0444 2"));
        // kept is now the only holder of its text, and appending must still work.
        read.clear();
        kept.append(QLatin1Char('.'));
        QCOMPARE(kept, QStringLiteral("\u0421\u0435\u0439\u0444 2."));
    }

    // UTF-8 from a file, well-formed or not, reads as Qt's decoder reads it.
    void utf8LikeQt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two, three and four bytes") << QByteArray("a\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 z");
        QTest::newRow("long 7-bit run then accent") << QByteArray("0123456789abcdefghij\xc3\xa9");
        QTest::newRow("noncharacters") << QByteArray("a\xef\xbf\xbf\xef\xbf\xbe\xef\xb7\x90");
        QTest::newRow("largest code point") << QByteArray("a\xf4\x8f\xbf\xbf");
        QTest::newRow("overlong two bytes") << QByteArray("a\xc0\x80" "b");
        QTest::newRow("overlong three bytes") << QByteArray("a\xe0\x80\xaf" "b");
        QTest::newRow("encoded surrogate") << QByteArray("a\xed\xa0\x80" "b");
        QTest::newRow("beyond the last code point") << QByteArray("a\xf4\x90\x80\x80" "b");
        QTest::newRow("cut-off sequence at the end") << QByteArray("abc\xe2\x82");
        QTest::newRow("lone continuation byte") << QByteArray("ab\x80" "cd");
        QTest::newRow("byte never used") << QByteArray("ab\xff" "cd");
        QTest::newRow("byte-order mark first") << QByteArray("\xef\xbb\xbf" "abc\xc3\xa9");
    }
    // Tag and 32-bit byte count are written by hand, so any bytes, malformed ones too, can follow;
    // the reader must decode them exactly as QString::fromUtf8.
    void utf8LikeQt()
    {
        QFETCH(QByteArray, bytes);
        ValueWriter w;
        w.WriteRawByte(vaUTF8String);
        w.WriteRawInt32(int32_t(bytes.size()));
        // TakeData hands over the header, and the raw bytes go after it.
        QByteArray data = w.TakeData() + bytes;
        ValueReader r(data);
        QCOMPARE(r.ReadString(), QString::fromUtf8(bytes));
    }

    // The reader from a device takes the file in blocks: values that cross
    // a block's end, texts longer than a block and texts that repeat (which
    // the reader shares) read exactly as from memory, and the writer to a
    // device sends exactly the bytes it would collect.
    void devicesMatchMemory()
    {
        // A fixed seed gives the same sequence of values on every run.
        std::mt19937 rng(21);
        const QString pieces[] = {QStringLiteral("P"), QStringLiteral("Album 3"), QStringLiteral("\u0421\u0435\u0439\u0444"),
                                  QStringLiteral("patin\u00e9"), QStringLiteral("\u91d1\u5eab"), QString()};
        // Each write is stored with its matching check, so one sequence feeds both writers and is
        // checked in order from one reader.
        std::vector<std::function<void(ValueWriter &)>> writes;
        std::vector<std::function<void(ValueReader &)>> checks;
        for (int i = 0; i < 40000; ++i) {
            switch (rng() % 5) {
            case 0: {
                // Shifting a random 32-bit value right by 0 to 31 bits mixes small and large
                // magnitudes, so every integer width occurs.
                const int32_t v = int32_t(rng()) >> (rng() % 32);
                writes.push_back([v](ValueWriter &w) { w.WriteInteger(v); });
                checks.push_back([v](ValueReader &r) { QCOMPARE(r.ReadInteger(), v); });
                break;
            }
            case 1: {
                const bool v = rng() % 2;
                writes.push_back([v](ValueWriter &w) { w.WriteBoolean(v); });
                checks.push_back([v](ValueReader &r) { QCOMPARE(r.ReadBoolean(), v); });
                break;
            }
            case 2: {   // a repeating short text
                const QString v = pieces[rng() % std::size(pieces)];
                writes.push_back([v](ValueWriter &w) { w.WriteString(v); });
                checks.push_back([v](ValueReader &r) { QCOMPARE(r.ReadString(), v); });
                break;
            }
            case 3: {   // a distinct text, sometimes colliding in length with the others
                // A number of up to five digits makes the texts mostly distinct, with lengths that
                // can match those of the repeated pieces.
                const QString v = pieces[rng() % std::size(pieces)] + QString::number(rng() % 100000);
                writes.push_back([v](ValueWriter &w) { w.WriteString(v); });
                checks.push_back([v](ValueReader &r) { QCOMPARE(r.ReadString(), v); });
                break;
            }
            default: {
                // Two 32-bit draws fill all 64 bits.
                const int64_t v = (int64_t(rng()) << 32) | rng();
                writes.push_back([v](ValueWriter &w) { w.WriteInt64(v); });
                checks.push_back([v](ValueReader &r) { QCOMPARE(r.ReadInt64(), v); });
            }
            }
            // True at i = 0, 9000, 18000, 27000 and 36000: five texts of 70000 + i units of one
            // letter, ending in é.
            if (i % 9000 == 0) {   // longer than a block
                const QString v = QString(70000 + i, QChar(u'a' + i % 26)) + QStringLiteral("\u00e9");
                writes.push_back([v](ValueWriter &w) { w.WriteString(v); });
                checks.push_back([v](ValueReader &r) { QCOMPARE(r.ReadString(), v); });
            }
        }
        ValueWriter memory;
        for (auto &write : writes)
            write(memory);
        QBuffer sink;
        QVERIFY(sink.open(QIODevice::WriteOnly));
        ValueWriter streamed(sink);
        for (auto &write : writes)
            write(streamed);
        QVERIFY(streamed.Finish());
        QCOMPARE(sink.data().size(), memory.Data().size());
        QVERIFY(sink.data() == memory.Data());

        // Reads back the bytes the streamed writer sent.
        QBuffer source(&sink.buffer());
        QVERIFY(source.open(QIODevice::ReadOnly));
        ValueReader r(source);
        // Before any read, Remaining is the whole size of the data.
        QCOMPARE(r.Remaining(), memory.Data().size());
        for (auto &check : checks)
            check(r);
        QVERIFY(r.AtEnd());
        // After the last read, Position is the whole size.
        QCOMPARE(r.Position(), memory.Data().size());
    }

    void deviceErrors()
    {
        ValueWriter w;
        w.WriteString(QString(100000, QLatin1Char('q')));
        w.WriteInteger(7);
        // 80000 bytes cut the 100000-unit text short, so its length points past the end of the
        // data.
        QByteArray cut = w.Data().left(80000);
        {   // a device that ends early reads as the end of the data
            QBuffer source(&cut);
            QVERIFY(source.open(QIODevice::ReadOnly));
            ValueReader r(source);
            // A device that runs out mid-value throws the same StreamReadError as short memory
            // data.
            QVERIFY_THROWS_EXCEPTION(StreamReadError, r.ReadString());
        }
        {   // a device that refuses bytes fails the writer
            QByteArray fixed;
            QBuffer sink(&fixed);
            // Opened read-only, the buffer refuses every write.
            QVERIFY(sink.open(QIODevice::ReadOnly));
            ValueWriter streamed(sink);
            streamed.WriteString(QString(100000, QLatin1Char('q')));
            // The failure shows at Finish and stays visible through Failed.
            QVERIFY(!streamed.Finish());
            QVERIFY(streamed.Failed());
        }
    }

    void acceptRules()
    {
        {   // a single read where an integer was written converts it
            ValueWriter w;
            w.WriteInteger(7);
            ValueReader r(w.Data());
            QCOMPARE(r.ReadSingle(), 7.0f);
        }
        {   // currency from an integer is whole units
            ValueWriter w;
            w.WriteInteger(3);
            ValueReader r(w.Data());
            // One whole unit is 10000 in Money's count, so 3 becomes 30000.
            QCOMPARE(r.ReadCurrency(), Money(30000));
        }
        {   // a character from a one-character string
            ValueWriter w;
            w.WriteString(QStringLiteral("Q"));
            w.WriteString(QStringLiteral("QR"));
            ValueReader r(w.Data());
            QCOMPARE(r.ReadChar(), QLatin1Char('Q'));
            // "QR" has two characters, so ReadChar throws.
            QVERIFY_THROWS_EXCEPTION(StreamReadError, r.ReadChar());
        }
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("message");
        // op: 0 integer, 1 boolean, 2 string, 3 list begin, 4 list end
        QTest::newRow("integer where string") << Bytes({6, 1, 65}) << 0 << QString::fromLatin1(InvalidPropertyValue);
        QTest::newRow("boolean where integer") << Bytes({2, 1}) << 1 << QString::fromLatin1(InvalidPropertyValue);
        // The value is 2^32 (bytes 0, 0, 0, 0, 1, 0, 0, 0), beyond int32, and ReadInteger rejects
        // it as a wrong kind rather than a read error.
        QTest::newRow("integer where int64") << Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0}) << 0
                                             << QString::fromLatin1(InvalidPropertyValue);
        QTest::newRow("list begin where integer") << Bytes({2, 1}) << 3 << QString::fromLatin1(InvalidPropertyValue);
        QTest::newRow("list end where list") << Bytes({1}) << 4 << QString::fromLatin1(InvalidPropertyValue);
        QTest::newRow("empty stream") << QByteArray() << 0 << QString::fromLatin1(StreamReadErrorText);
        QTest::newRow("truncated int32") << Bytes({4, 1, 2}) << 0 << QString::fromLatin1(StreamReadErrorText);
        // A count of 0x7FFFFFFF with one byte behind it must fail as a read error.
        QTest::newRow("string longer than the data") << Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 65}) << 2
                                                     << QString::fromLatin1(StreamReadErrorText);
        // A count with every bit set also fails as a read error, not as a wrong kind.
        QTest::newRow("huge utf16 count") << Bytes({18, 0xFF, 0xFF, 0xFF, 0xFF}) << 2
                                          << QString::fromLatin1(StreamReadErrorText);
        QTest::newRow("unused tag") << Bytes({17, 0, 0, 0, 0, 0, 0, 0, 0}) << 2
                                    << QString::fromLatin1(InvalidPropertyValue);
    }
    void errors()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, op);
        QFETCH(QString, message);
        ValueReader r(data);
        // An exception of any other type escapes the try and fails the test.
        try {
            switch (op) {
            case 0: r.ReadInteger(); break;
            case 1: r.ReadBoolean(); break;
            case 2: r.ReadString(); break;
            case 3: r.ReadListBegin(); break;
            case 4: r.ReadListEnd(); break;
            }
            // Reached only when the read returned normally.
            QFAIL("no error raised");
        } catch (const StreamReadError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), message);
        }
    }

    // Texts read share large blocks; each must still behave as a text of
    // its own: outlive the reader and the bytes, and change alone, whether
    // its block is shared with others or it is the last one left in it.
    void textsReadBehaveAsTheirOwn()
    {
        // Four kinds by i mod 4: 8-bit paths, UTF-8, UTF-16, and runs of one letter, 1500 units
        // when i is also a multiple of 7 and 3 otherwise.
        QStringList written;
        for (int i = 0; i < 6000; ++i) {
            switch (i % 4) {
            case 0: written << QStringLiteral("R~Folder\\%1a.jpg").arg(i); break;           // 8-bit
            case 1: written << QStringLiteral("Lot %1, \u043f\u0430\u0442\u0438\u043d\u0430").arg(i); break;  // UTF-8
            case 2: written << QStringLiteral("\u65e5\u672c %1").arg(i); break;               // UTF-16
            default: written << QString(i % 7 == 0 ? 1500 : 3, QChar(u'a' + i % 26)); break;   // long ones alone
            }
        }
        // An empty text and a one-unit text close the list.
        written << QString() << QStringLiteral("x");
        QList<QString> read;
        {
            ValueWriter w;
            for (const QString &t : written)
                w.WriteString(t);
            QByteArray bytes = w.TakeData();
            ValueReader r(bytes);
            for (int i = 0; i < written.size(); ++i)
                read << (i % 2 ? r.ReadString() : r.ReadUniqueString());
            QVERIFY(r.AtEnd());
            // Zeroing the source after reading shows that no text still depends on it.
            bytes.fill('\0');
        }
        QCOMPARE(read, written);
        // The empty text must read back empty.
        QVERIFY(read.at(written.size() - 2).isEmpty());

        // Changing one text leaves its neighbours in the block as they were.
        read[10].append(QStringLiteral("!"));
        read[11].prepend(QStringLiteral("<"));
        read[12].data()[0] = QLatin1Char('#');
        read[13].resize(1);
        read[14].clear();
        // copy holds read[15] until copy[0] changes it; read[15] must stay as written.
        QString copy = read[15];
        copy[0] = QLatin1Char('?');
        written[10].append(QStringLiteral("!"));
        written[11].prepend(QStringLiteral("<"));
        written[12][0] = QLatin1Char('#');
        written[13].resize(1);
        written[14].clear();
        QCOMPARE(read, written);
        // Only copy's first character differs from the text written.
        QCOMPARE(copy.mid(1), written[15].mid(1));

        // The last text of a block may grow in place; the others are gone.
        QString last = read[20];
        // Clearing read leaves last as the only holder of its text.
        read.clear();
        last.append(QString(5000, QLatin1Char('z')));
        last.prepend(QStringLiteral(">"));
        QCOMPARE(last, QStringLiteral(">") + written[20] + QString(5000, QLatin1Char('z')));
    }

    void listExpectationStepsOverTheValue()
    {
        ValueWriter w;
        w.WriteString(QStringLiteral("abc"));
        w.WriteListEnd();
        ValueReader r(w.Data());
        QVERIFY_THROWS_EXCEPTION(StreamReadError, r.ReadListBegin());
        // The failed ReadListBegin still moves past the whole string: tag, length byte and three
        // characters make 5.
        QCOMPARE(r.Position(), qsizetype(5));
    }
};

// APPLESS: no application object is created, and none of the slots needs one.
QTEST_APPLESS_MAIN(tst_ValueStream)
#include "tst_valuestream.moc"
