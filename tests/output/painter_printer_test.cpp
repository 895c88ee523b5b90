// The printer layer on a real paint device: a PDF file.
#include "output/painter_printer.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

TEST(PainterPrinter, FullPageGoesOnOnANewOne)
{
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
    PainterPrinter printer(pdf);
    printer.SetFontName("Courier New");
    printer.SetFontSize(13);
    // At about 50 lines a page, 120 lines fill two pages and begin a third; the empty lines take
    // up room too, or 60 printed lines would fit on two pages.
    for (int i = 0; i < 120; ++i) // about 50 lines of 13 point fit on a page
        printer.PrintLine(i % 2 ? QByteArray("Zeile ") + QByteArray::number(i) : QByteArray());
    printer.EndDoc();
    EXPECT_FALSE(printer.Failed());
    // The partly filled last page counts, so three pages in all.
    EXPECT_EQ(printer.Pages(), 3);
    QFile file(pdf.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Once EndDoc has finished the job, the file on disk begins with the PDF header.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST(PainterPrinter, RefusedDeviceFailsQuietly)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // A folder that does not exist makes the device refuse the job; PrintLine and EndDoc must then
    // go on without raising any error and begin no page.
    pdf.setOutputFileName(QStringLiteral("/nonexistent-folder/job.pdf"));
    PainterPrinter printer(pdf);
    printer.PrintLine("erste Zeile");
    printer.PrintLine("zweite Zeile");
    printer.EndDoc();
    EXPECT_TRUE(printer.Failed());
    EXPECT_EQ(printer.Pages(), 0);
}

TEST(PainterPrinter, CourierNewIsPrintedInItsMetricTwin)
{
    // Courier New is replaced by Liberation Mono, while other family names pass through unchanged.
    EXPECT_EQ(PainterPrinter::FamilyFor("Courier New"), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(PainterPrinter::FamilyFor("Arial"), QStringLiteral("Arial"));
}
