#pragma once
// The fixed texts of the data server conversation and the classification of a
// season data answer into a result code and the message the user sees.
#include "ui_ports.h"

#include <QByteArray>

namespace ktf {

// The fallback of every data server request: "Verbindung konnte nicht hergestellt werden."
QByteArray NoConnectionText();
// 15 characters: software between client and server prevents direct contact.
QByteArray BlockedMarker();
// 17 characters: nothing newer than the data version sent.
QByteArray UnchangedMarker();
// The connection message shown for a failed connection (also by the version windows).
QByteArray ConnectionMessage();

// A season line without what a line ending or an editor adds to it: a UTF-8
// byte order mark at its start and one carriage return at its end, each raw
// or in FlipHighBit form (the server may have flipped its line ending or not).
QByteArray StripLineMarks(const QByteArray &line);

// Result codes of a season data download.
enum SeasonResult : int { SeasonNewData = 0, SeasonUnchanged = 1, SeasonFailed = 2 };

struct SeasonReply {
    SeasonResult result = SeasonNewData;
    QByteArray message; // empty: no message box
    MessageIcon icon = MessageIcon::Exclamation;
};

// Classifies what FetchSeasonData returned, in the order of the reply table.
SeasonReply ClassifySeasonReply(const QByteArray &text);

} // namespace ktf
