#pragma once
// A printer that keeps what it is given: every line with the font it was
// printed in. The command line writes the lines out; tests compare them.
#include "printer_port.h"

#include <QList>

namespace ktf {

struct PrintedLine {
    QByteArray font;
    int size = 0;
    bool bold = false;
    QByteArray text;
};

class TextPrinter final : public PrinterPort {
public:
    void SetFontName(const QByteArray &name) override { m_font = name; }
    void SetFontSize(int points) override { m_size = points; }
    void SetFontBold(bool bold) override { m_bold = bold; }
    void PrintLine(const QByteArray &text) override;
    void EndDoc() override;

    const QList<PrintedLine> &Lines() const { return m_lines; }
    // Documents ended with at least one line in them.
    int Documents() const { return m_documents; }
    // The texts, each followed by a line feed (UTF-8).
    QByteArray Utf8Text() const;
    // The texts with their font size and bold mark in front: "13B|text".
    QByteArray AnnotatedText() const;

private:
    QByteArray m_font;
    int m_size = 0;
    bool m_bold = false;
    QList<PrintedLine> m_lines;
    int m_documents = 0;
    qsizetype m_linesEnded = 0;
};

} // namespace ktf
