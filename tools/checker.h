// What the checkers of a day's stored files (tools/day_check, tools/first_day_check) share: the
// start with their arguments, the database the program finds in HOME, and the report of each
// mismatch, a line on standard error, with the exit status that counts them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace checker {

// Started as `name` with `arguments` arguments (`usage` names them): the toolkit set up
// offscreen. False, after the usage line, for another count.
bool start(const std::string& name, int argc, char** argv, int arguments, const std::string& usage);
// The database the program finds in HOME opened; false after saying why.
bool open_database();
// A mismatch said and counted.
void fail(const std::string& what);
// The closing line, "NAME: [counted, ]N mismatches", and the exit status: 1 when there is any.
int finish(const std::string& counted = {});

// Field k (from 1) of a tab-separated record.
std::string field_of(const std::string& record, int k);
// A stored amount in cents, rounded to the cent.
long long stored_cents(const std::string& text);
// A printed PDF's text, laid out as on the page.
std::string printed_text(const std::string& pdf);
// The text of `pdf` where it was printed; else nothing, with the mismatch "LABEL: not printed".
std::optional<std::string> printed(const std::string& pdf, const std::string& label);
// Each of `wants` stands in `text`, the text of the print `label`.
void expect_in(const std::string& text, const std::string& label,
               const std::vector<std::string>& wants);

} // namespace checker
