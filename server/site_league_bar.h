#pragma once
// What every page of a league shows above its content: links to the match
// day before and after and a choice of any listed day (a plain form, no
// script), and the links to the league's table, views, cross table and
// forecast. The page shown is marked, not linked.
#include "site_query.h"

#include <QByteArray>

namespace ktf {

// `query` with its day resolved (1 .. `days`).
QByteArray LeagueBarHtml(const SiteQuery &query, int days);

} // namespace ktf
