// Printing over Qt PrintSupport (see print.h).
//
// A session holds the printer's name and, while a document runs, the QPrinter and the one
// painter every page is drawn through (a printer cannot take several painters in turn). A page's
// port maps page units to device units by the printer's resolution and the format's scale, with
// its origin at the printable area's top left, so the drawing routines need not know they draw
// on paper. PDF output is a QPrinter in PDF form: the same pages, the same painter.
#include "platform/print.h"

#include "platform/draw.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/text.h"
#include "platform/window_internal.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace platform {

using namespace internal;

namespace {

// Turns a page format and a job's settings into pages drawn through Qt, either to a printer or
// into a PDF file. Callers hold integer session ids, and `find` turns an id into its session on
// each call. A document runs in a fixed order: begin_document creates the printer and painter,
// begin_page and end_page open and close one port at a time, and end_document frees both and files
// the job in `g_printed`. The dialogs change the session or the format beforehand. The fake
// printer list and the PDF folder are shared by all sessions and steer where a document goes.
struct Session {
    std::string printer;
    std::string pdf_file; // chosen in the print dialog: the job is written there, no printer needed
    // Declared before the painter on purpose: members are destroyed in reverse order, so the
    // painter goes before the device it draws on.
    std::unique_ptr<QPrinter> qprinter;
    std::unique_ptr<QPainter> painter;
    QTransform transform;
    int page_width = 0;
    int page_height = 0;
    int port = 0;  // the open page's port, 0 between pages
    int pages = 0; // pages begun
    int error = 0; // the first error of the document
    PrintedJob job;
};

// Map nodes stay put when other sessions are added, so a pointer from `find` holds until that
// session is released.
std::map<int, Session> g_sessions;
// Ids start at 1 and are not handed out again, so a released id finds nothing rather than a newer
// session.
int g_next_session = 1;
std::string g_pdf_folder; // jobs become PDF files here when not empty
int g_pdf_jobs = 0;       // jobs written as PDF files this run

struct FakePrinters {
    std::vector<std::string> names;
    std::string default_name;
    bool listable = true;
};
std::optional<FakePrinters> g_fake; // tests: the printers the desktop would list
std::vector<PrintedJob> g_printed;
std::vector<PageFormat> g_page_setup_answers; // tests: formats of accepted page setup dialogs

struct Paper {
    const char* name;
    double width, height; // points, portrait
};
constexpr Paper kPapers[] = {
    {"Letter", 612, 792},   {"Legal", 612, 1008},   {"A4", 595.28, 841.89},
    {"A5", 419.53, 595.28}, {"Tabloid", 792, 1224}, {"Receipt80", 226.77, 841.89},
};

Session* find(int session) {
    auto it = g_sessions.find(session);
    return it == g_sessions.end() ? nullptr : &it->second;
}

// The size is handed over in portrait and Qt turns it for landscape, so it must not be swapped
// here. ExactMatch turns off Qt's fuzzy matching, which would replace a size close to a standard
// paper by that paper. QMarginsF takes left, top, right, bottom, an order that differs from the
// stored text's.
QPageLayout page_layout(const PageFormat& f) {
    QPageSize size(QSizeF(f.width, f.height), QPageSize::Point, QString::fromStdString(f.paper),
                   QPageSize::ExactMatch);
    return QPageLayout(size, f.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(f.margin_left, f.margin_top, f.margin_right, f.margin_bottom),
                       QPageLayout::Point);
}

// Makes a job name usable as one file name. A slash would name a folder and a NUL would cut the
// path short, so both become '-'. For example " a/b " gives "a-b" and ".plan" gives "_plan".
std::string file_safe(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '/' || c == '\0' || c == '\r' || c == '\n') c = '-';
        out += c;
    }
    size_t a = out.find_first_not_of(' ');
    size_t b = out.find_last_not_of(' ');
    // A name that is empty or all blanks becomes "Job", so `out` holds at least one character and
    // front() below is valid.
    out = a == std::string::npos ? std::string("Job") : out.substr(a, b - a + 1);
    if (out.size() > 100) out.resize(100);
    if (out.front() == '.') out.front() = '_';
    return out;
}

// The whole text must be a number: "12" passes, while "12x", " 12" and "" fail. from_chars takes
// '.' as the decimal point in every locale.
bool parse_double(std::string_view s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

// --- page formats ------------------------------------------------------------------------------

bool set_paper(PageFormat& format, const std::string& paper) {
    // The match is exact and case-sensitive. An unlisted name such as "Custom" leaves the format
    // as it was, and a match changes neither orientation nor margins.
    for (const Paper& p : kPapers)
        if (paper == p.name) {
            format.paper = p.name;
            format.width = p.width;
            format.height = p.height;
            return true;
        }
    return false;
}

// Sizes are stored in portrait, so landscape swaps them before the margins come off. Letter with
// 18-point margins at 50 % gives (612 - 36) / 0.5 = 1152 across and (792 - 36) / 0.5 = 1512 down.
PageRect adjusted_page_rect(const PageFormat& f) {
    double w = f.orientation == 2 ? f.height : f.width;
    double h = f.orientation == 2 ? f.width : f.height;
    // Clamped here too, so a format that was never validated cannot divide by zero.
    double scale = std::clamp(f.scale, 1, 1000) / 100.0;
    PageRect r;
    // Margins wider than the paper give an empty rectangle, not a negative one.
    r.right = std::max(0.0, w - f.margin_left - f.margin_right) / scale;
    r.bottom = std::max(0.0, h - f.margin_top - f.margin_bottom) / scale;
    return r;
}

// The stored form: "LorvikPageFormat 1;paper=…;w=…;h=…;o=…;m=t,l,b,r;s=…".
std::string flatten_page_format(const PageFormat& f) {
    // The stream's default precision writes six significant digits, so 841.89 comes out unchanged
    // and 1234.567 becomes 1234.57.
    std::ostringstream o;
    o << "LorvikPageFormat 1;paper=" << f.paper << ";w=" << f.width << ";h=" << f.height
      << ";o=" << f.orientation << ";m=" << f.margin_top << ',' << f.margin_left << ','
      << f.margin_bottom << ',' << f.margin_right << ";s=" << f.scale;
    return o.str();
}

bool unflatten_page_format(std::string_view text, PageFormat& out) {
    constexpr std::string_view kHead = "LorvikPageFormat 1;";
    if (text.substr(0, kHead.size()) != kHead) return false;
    // Values are gathered in a local format and copied to `out` only after the whole text has
    // passed, so a failure halfway changes nothing for the caller.
    PageFormat f;
    std::string_view rest = text.substr(kHead.size());
    int seen = 0;
    while (!rest.empty()) {
        size_t semi = rest.find(';');
        std::string_view item = rest.substr(0, semi);
        // A last item without ';' empties `rest` and ends the loop; one closing ';' does the same.
        // An empty item between two semicolons has no '=' and fails.
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        double d = 0;
        if (key == "paper") {
            if (value.empty() || value.size() > 40) return false;
            f.paper = std::string(value);
        } else if (key == "m") {
            double m[4];
            // The order is top, left, bottom, right, as flatten_page_format writes it. When the
            // commas run out `value` turns empty, and an empty text does not parse, so "18,18"
            // fails at the third margin.
            for (int i = 0; i < 4; ++i) {
                size_t comma = value.find(',');
                if (!parse_double(value.substr(0, comma), m[i]) || m[i] < 0 || m[i] > 1000)
                    return false;
                value =
                    comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
            }
            f.margin_top = m[0], f.margin_left = m[1], f.margin_bottom = m[2],
            f.margin_right = m[3];
        } else if (parse_double(value, d)) {
            // Orientation must be exactly 1 or 2, so 1.5 is refused, while a fractional scale is
            // cut: 50.5 becomes 50. An unknown key fails the whole text even when its value is a
            // number.
            if (key == "w" && d > 0 && d < 20000)
                f.width = d;
            else if (key == "h" && d > 0 && d < 20000)
                f.height = d;
            else if (key == "o" && (d == 1 || d == 2))
                f.orientation = int(d);
            else if (key == "s" && d >= 1 && d <= 1000)
                f.scale = int(d);
            else
                return false;
        } else {
            return false;
        }
        ++seen;
    }
    if (seen < 6) return false;
    out = f;
    return true;
}

// --- printers ----------------------------------------------------------------------------------

bool printer_names(std::vector<std::string>& names) {
    // Cleared first, so a failed listing leaves an empty list and not the caller's old names.
    names.clear();
    if (g_fake) {
        if (!g_fake->listable) return false;
        names = g_fake->names;
        return true;
    }
    // The names go through from_qstring, as the default printer's does, so that a session's
    // printer can be compared with this list byte for byte.
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        names.push_back(from_qstring(n));
    return true;
}

std::string default_printer_name() {
    if (g_fake) return g_fake->listable ? g_fake->default_name : std::string();
    return from_qstring(QPrinterInfo::defaultPrinterName());
}

// --- sessions ----------------------------------------------------------------------------------

int create_print_session() {
    // The default printer is read once, here. A later change of default does not reach a session
    // that already exists.
    int id = g_next_session++;
    g_sessions[id].printer = default_printer_name();
    return id;
}

void release_print_session(int session) {
    Session* s = find(session);
    if (!s) return;
    // An open document is ended first, which closes its port, finishes the output and records the
    // job. Erasing the session straight away would skip all three.
    if (s->painter) (void)end_document(session);
    g_sessions.erase(session);
}

bool print_session_exists(int session) {
    return find(session) != nullptr;
}

int set_session_printer(int session, const std::string& name) {
    Session* s = find(session);
    if (!s) return kPrintParamError;
    // The list is read afresh for each call. When the name is refused, the session keeps the
    // printer it had.
    std::vector<std::string> names;
    if (!printer_names(names) || std::find(names.begin(), names.end(), name) == names.end())
        return kPrintNoPrinter;
    s->printer = name;
    return 0;
}

std::string session_printer(int session) {
    Session* s = find(session);
    return s ? s->printer : std::string();
}

PageFormat session_default_format(int session) {
    PageFormat f;
    Session* s = find(session);
    // Without a real printer to ask, or when its paper size is not valid, the result is the plain
    // PageFormat: Letter, 612 by 792 points. Only paper, width and height come from the printer;
    // the margins stay at 18 points.
    if (s && !g_fake && !s->printer.empty()) {
        QPrinterInfo info = QPrinterInfo::printerInfo(to_qstring(s->printer));
        QPageSize size = info.defaultPageSize();
        if (size.isValid()) {
            QSizeF pts = size.size(QPageSize::Point);
            f.paper = from_qstring(size.name());
            f.width = pts.width();
            f.height = pts.height();
        }
    }
    return f;
}

int validate_page_format(int session, PageFormat& f) {
    if (!find(session)) return kPrintParamError;
    // The size is repaired first because the margin limits below are worked out from it.
    if (f.width <= 0 || f.height <= 0) set_paper(f, "Letter");
    if (f.orientation != 2) f.orientation = 1;
    f.scale = std::clamp(f.scale, 1, 1000);
    double w = f.orientation == 2 ? f.height : f.width;
    double h = f.orientation == 2 ? f.width : f.height;
    auto clamp_margin = [](double& m, double room) { m = std::clamp(m, 0.0, std::max(0.0, room)); };
    // Each margin may reach one point short of the middle, so two opposite margins cannot meet. On
    // portrait Letter the side limit is 612 / 2 - 1 = 305, so a left margin of 400 becomes 305.
    // Paper under two points wide gets margins of 0.
    clamp_margin(f.margin_left, w / 2 - 1);
    clamp_margin(f.margin_right, w / 2 - 1);
    clamp_margin(f.margin_top, h / 2 - 1);
    clamp_margin(f.margin_bottom, h / 2 - 1);
    return 0;
}

// --- jobs --------------------------------------------------------------------------------------

int show_print_dialog(int session, int window, PrintSettings& settings,
                      std::function<void(bool accepted)> answered) {
    Session* s = find(session);
    if (!s) return kPrintParamError;
    int scripted = scripted_print_dialog(window, settings.job_name);
    // A scripted answer is given before this function returns, so callers must be ready for
    // `answered` to run inside the call. The settings and the session are left as they were.
    if (scripted >= 0) {
        if (answered) answered(scripted == 1);
        return 0;
    }
    // Shared with the handler below, because the dialog is still using the printer after this
    // function has returned.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!s->printer.empty()) printer->setPrinterName(to_qstring(s->printer));
    printer->setDocName(to_qstring(settings.job_name));
    printer->setFromTo(settings.first_page, settings.last_page);
    printer->setCopyCount(settings.copies);
    if (s->printer.empty()) { // nothing to print on: offer a PDF file, which needs no printer
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(join_path(
            special_folder(SpecialFolder::Documents), file_safe(settings.job_name) + ".pdf")));
    }
    auto* dialog = new QPrintDialog(printer.get(), window_widget(window));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinMax(1, std::max(1, settings.last_page));
    if (settings.copies_locked) dialog->setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    PrintSettings* target = &settings;
    // The session is captured by id and looked up again, since it may be released while the dialog
    // is open. The settings are held by plain address, which is why they must outlive the dialog.
    QObject::connect(dialog, &QDialog::finished, [printer, target, session, answered](int result) {
        bool accepted = result == QDialog::Accepted;
        if (accepted) {
            // Qt reports page 0 when no range was chosen; the range in the settings then stays as
            // it was.
            if (printer->fromPage() > 0) {
                target->first_page = printer->fromPage();
                target->last_page = printer->toPage();
            }
            if (!target->copies_locked) target->copies = printer->copyCount();
            if (Session* s = find(session)) {
                const bool to_file = printer->outputFormat() == QPrinter::PdfFormat &&
                                     !printer->outputFileName().isEmpty();
                // Choosing a real printer clears the file of an earlier choice, which would
                // otherwise win over the printer in begin_document. Choosing a file leaves the
                // session's printer name alone.
                s->pdf_file = to_file ? printer->outputFileName().toStdString() : std::string();
                if (!to_file) s->printer = from_qstring(printer->printerName());
            }
        }
        if (answered) answered(accepted);
    });
    dialog->open();
    return 0;
}

int page_setup_dialog(int session, PageFormat& format) {
    Session* s = find(session);
    if (!s) return kPrintParamError;
    const int scripted = scripted_page_setup_dialog(s->printer);
    if (scripted >= 0) {
        if (scripted != 1) return kPrintCancelled;
        // Formats are used up in the order they were pushed, one for each accepted dialog.
        if (!g_page_setup_answers.empty()) {
            format = g_page_setup_answers.front();
            g_page_setup_answers.erase(g_page_setup_answers.begin());
        }
        return 0;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!s->printer.empty()) printer.setPrinterName(to_qstring(s->printer));
    printer.setPageLayout(page_layout(format));
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return kPrintCancelled;
    // Qt leaves the user's choice in the printer's layout. The page size it gives is the portrait
    // one whatever the orientation, which matches how PageFormat stores it. The layout has no
    // scale, so `format.scale` is kept.
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    format.paper = from_qstring(layout.pageSize().name());
    format.width = size.width();
    format.height = size.height();
    format.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    format.margin_top = margins.top();
    format.margin_left = margins.left();
    format.margin_bottom = margins.bottom();
    format.margin_right = margins.right();
    return 0;
}

void test_push_page_setup_format(const PageFormat& format) {
    g_page_setup_answers.push_back(format);
}

int begin_document(int session, const PageFormat& format, const PrintSettings& settings) {
    Session* s = find(session);
    if (!s || s->painter) return kPrintParamError;
    s->qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& p = *s->qprinter;
    // Filled in before an output is chosen, so that a document which fails to start is recorded
    // too.
    s->job = PrintedJob{settings.job_name, s->printer, {}, 0, std::max(1, settings.copies), 0};
    // The output is picked in order: the file chosen in the print dialog, then the PDF folder,
    // then the session's printer. The first two work with no printer at all.
    if (!s->pdf_file.empty()) {
        s->job.path = s->pdf_file;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(s->job.path));
    } else if (!g_pdf_folder.empty()) {
        s->job.path = g_pdf_folder + "/" + std::to_string(++g_pdf_jobs) + " " +
                      file_safe(settings.job_name) + ".pdf";
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(s->job.path));
    } else {
        std::vector<std::string> names;
        // A list that cannot be made leaves `names` empty, which ends in kPrintNoPrinter below.
        printer_names(names);
        const bool listed =
            std::find(names.begin(), names.end(), s->printer) != names.end() && !s->printer.empty();
        if (!listed) {
            // kPrintNoDefault is for one case: printers exist but the session names none. An empty
            // list, or a named printer that is no longer listed, gives kPrintNoPrinter.
            const int err =
                names.empty() || !s->printer.empty() ? kPrintNoPrinter : kPrintNoDefault;
            s->job.result = err;
            g_printed.push_back(s->job);
            s->qprinter.reset();
            return err;
        }
        if (g_fake) { // a stand-in printer: the pages are drawn and thrown away
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QStringLiteral("/dev/null"));
        } else {
            p.setPrinterName(to_qstring(s->printer));
        }
    }
    // Name, copies and layout are set before the painter begins, because QPrinter does not accept
    // such changes once a job is active.
    p.setDocName(to_qstring(settings.job_name));
    p.setCopyCount(std::max(1, settings.copies));
    p.setPageLayout(page_layout(format));
    s->painter = std::make_unique<QPainter>();
    if (!s->painter->begin(&p)) {
        s->painter.reset();
        s->qprinter.reset();
        s->job.result = kPrintJobFailed;
        g_printed.push_back(s->job);
        return kPrintJobFailed;
    }
    const double scale = std::clamp(format.scale, 1, 1000) / 100.0;
    // Device units per page unit: at 600 dots per inch and 50 % this is 600 / 72 * 0.5, about
    // 4.17. The scale is clamped as in adjusted_page_rect, so the page size and the transform
    // agree.
    const double factor = p.resolution() / 72.0 * scale;
    s->transform = QTransform::fromScale(factor, factor);
    PageRect r = adjusted_page_rect(format);
    // Part units are cut off: A4 with 18-point margins at 100 % is 559.28 wide and becomes 559.
    s->page_width = int(r.right);
    s->page_height = int(r.bottom);
    s->pages = 0;
    s->error = 0;
    return 0;
}

int begin_page(int session, int& port) {
    port = 0;
    Session* s = find(session);
    if (!s || !s->painter || s->port != 0) return kPrintParamError;
    // Beginning the painter already opened the first page, so newPage is called only from the
    // second one on. Three pages take two calls; a call before the first would leave a blank
    // sheet.
    if (s->pages > 0 && !s->qprinter->newPage()) {
        // The first error is kept for end_document to return. The document stays open after a
        // failure and still has to be ended.
        s->error = s->error ? s->error : kPrintJobFailed;
        return kPrintJobFailed;
    }
    ++s->pages;
    s->port = register_port(s->qprinter.get(), s->page_width, s->page_height, s->painter.get(),
                            s->transform);
    port = s->port;
    return 0;
}

int end_page(int session) {
    Session* s = find(session);
    if (!s || s->port == 0) return kPrintParamError;
    unregister_port(s->port);
    s->port = 0;
    return 0;
}

int end_document(int session) {
    Session* s = find(session);
    if (!s || !s->painter) return kPrintParamError;
    // A page left open is closed first, because its port was registered with the plain addresses
    // of the printer and painter freed below.
    if (s->port != 0) (void)end_page(session);
    // Ending the painter completes the output, so a failure here counts as a failed job unless an
    // earlier error is already noted.
    if (!s->painter->end() && s->error == 0) s->error = kPrintJobFailed;
    s->painter.reset();
    s->qprinter.reset();
    s->job.pages = s->pages;
    s->job.result = s->error;
    g_printed.push_back(s->job);
    return s->error;
}

void set_print_to_pdf_folder(const std::string& folder) {
    // Read when a document begins, so one already running keeps its output. The job numbers carry
    // on when the folder changes.
    g_pdf_folder = folder;
}

// --- tests -------------------------------------------------------------------------------------

void test_set_printers(const std::vector<std::string>& names, const std::string& default_name,
                       bool listable) {
    // Existing sessions keep the printer name they took when created, so set the list before
    // creating the sessions that should use it.
    g_fake = FakePrinters{names, default_name, listable};
}

void test_use_real_printers() {
    g_fake.reset();
}

const std::vector<PrintedJob>& test_printed_jobs() {
    // This is the live list and not a snapshot: later jobs are added to it, and clearing empties
    // it for whoever holds the reference.
    return g_printed;
}

void test_clear_printed_jobs() {
    g_printed.clear();
}

} // namespace platform
