// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daily.h"
#include "Views.h"
#include "format/Forms.h"

// Chooses the daily or monthly table by ViewMode, the one choice that the CSV bytes and the copied
// rows both rest on.
format::Table ShownViewTable(const ShownMonth& shown)
{
    return shown.ViewMode == MainView::Daily ? DailyTable(shown.Figures)
                                             : MonthlyTable(shown.Figures);
}

// The flag changes only the encoding.
QByteArray ViewCsv(const ShownMonth& shown, bool cp932)
{
    using namespace format;
    return WriteTable(ShownViewTable(shown), Form::Csv, cp932 ? Encoding::Cp932 : Encoding::Utf8);
}
