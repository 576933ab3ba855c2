// Alerts, sheets, prompts and panels over Qt dialogs, with a scripted responder for tests.
//
// With scripted dialogs on, nothing is shown: every question is recorded and answered from the
// scripted queues (or by its default: the default button, the prompt's default response, Cancel
// for a panel). A sheet's answer is still delivered later, never inside show_sheet_alert: when an
// answer is already queued it is posted to the event loop; otherwise the sheet waits until a test
// pushes one.
#include "platform/dialogs.h"
#include "platform/file_filters.h"

#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/window_internal.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <deque>
#include <map>

namespace platform {

using namespace internal;

namespace {

// An answer that names no response counts as the default button.
struct PromptAnswer {
    int response = kPromptDefault;
    std::vector<std::string> fields;
};

// A sheet asked while no scripted button answer was queued. Its callback is kept here until
// test_push_button_answer supplies the number.
struct PendingSheet {
    int window = 0;
    std::function<void(int)> answered;
};

int g_scripted_state = -1;                 // 1 scripted, 0 real dialogs, -1 not chosen yet
std::deque<int> g_button_answers;          // scripted alert and sheet answers
std::deque<PromptAnswer> g_prompt_answers; // scripted prompt answers
std::deque<int> g_filter_answers;          // scripted filter choices of the next panels
std::deque<std::string> g_panel_answers;   // scripted panel answers ("" = Cancel)
std::deque<std::pair<bool, RGBColor>> g_color_answers; // scripted colour panel answers
std::vector<AskedDialog> g_asked;                      // what was asked, for tests
std::vector<std::string> g_opened;                     // desktop opens recorded while scripted
std::deque<PendingSheet> g_pending_sheets;     // scripted sheets still waiting for an answer
// The boxes delete themselves on closing, so the map holds QPointers: an entry whose box is
// already gone reads as null and must be tested before use.
std::map<int, QPointer<QMessageBox>> g_sheets; // shown sheet alerts by window

// Headless runs have nobody to answer a dialog: unless a test chose otherwise, they are answered
// by the scripted responder (defaults), so nothing ever waits on an invisible dialog.
bool scripted() {
    // The choice is made once, on the first question, and then kept. The platform name is known
    // only after the application object exists, so this is decided on demand and not at static
    // initialisation. test_script_dialogs overrides it either way.
    if (g_scripted_state < 0)
        g_scripted_state = QGuiApplication::platformName() == QLatin1String("offscreen") ? 1 : 0;
    return g_scripted_state == 1;
}

// Gives the titles in the fixed order default, cancel, other for the test record. An empty string
// marks a button that is not there, except that an empty default title reads "OK", as make_box
// shows it. The help button is not listed.
std::vector<std::string> titles_of(const AlertButtons& b) {
    return {b.default_title.empty() ? std::string("OK") : b.default_title, b.cancel_title,
            b.other_title};
}

QMessageBox::Icon icon_of(AlertKind kind) {
    switch (kind) {
    case AlertKind::Stop:
        return QMessageBox::Critical;
    case AlertKind::Note:
        return QMessageBox::Information;
    default:
        return QMessageBox::Warning;
    }
}

// Swallows the keys of typed characters (the space too) and the shortcut keys they may be.
class TypedKeyGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
            event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return and Enter carry text of their own (a carriage return), so the answering keys
            // are recognised by key code before the text test; otherwise they would be swallowed
            // as typed characters.
            const bool answers = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                 key->key() == Qt::Key_Escape;
            // Returning true stops the event here. Keys without text, such as the arrows, pass
            // through. Space is also tested by its code, so it is caught even when the event has
            // no text.
            if (!answers && (!key->text().isEmpty() || key->key() == Qt::Key_Space)) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Builds the message box and remembers which Qt button stands for which number.
QMessageBox* make_box(AlertKind kind, const std::string& title, const std::string& text,
                      const AlertButtons& buttons, QWidget* parent,
                      std::map<QAbstractButton*, int>& numbers) {
    auto* box = new QMessageBox(parent);
    box->setIcon(icon_of(kind));
    box->setText(to_qstring(title));
    box->setInformativeText(to_qstring(text));
    QPushButton* def = box->addButton(
        to_qstring(buttons.default_title.empty() ? std::string("OK") : buttons.default_title),
        QMessageBox::AcceptRole);
    numbers[def] = kAlertDefault;
    box->setDefaultButton(def);
    if (!buttons.cancel_title.empty()) {
        QPushButton* cancel =
            box->addButton(to_qstring(buttons.cancel_title), QMessageBox::RejectRole);
        numbers[cancel] = kAlertCancel;
        box->setEscapeButton(cancel);
    }
    if (!buttons.other_title.empty())
        numbers[box->addButton(to_qstring(buttons.other_title), QMessageBox::DestructiveRole)] =
            kAlertOther;
    if (buttons.help) numbers[box->addButton(QMessageBox::Help)] = kAlertHelp;
    // Only Return or Enter (the default button) and Escape (the cancel button) answer from the
    // keyboard: a focused button would take a typed space, and a clerk typing on when the alert
    // comes up would answer it unseen.
    auto* guard = new TypedKeyGuard(box);
    box->installEventFilter(guard);
    // The guard has to sit on each button as well as on the box, because an event filter sees only
    // events sent to the object it is installed on. The loop runs after the last addButton, so
    // every numbered button is covered.
    for (const auto& [button, number] : numbers) {
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(guard);
    }
    return box;
}

// Takes the oldest scripted answer, or the default button when none is queued. Alerts, sheets and
// the print and page setup questions all draw from this one queue, so a test must push answers in
// the order in which the questions will come.
int next_button_answer() {
    if (g_button_answers.empty()) return kAlertDefault;
    int b = g_button_answers.front();
    g_button_answers.pop_front();
    return b;
}

// A zero timer runs the callback from the event loop after the current call stack has unwound, so
// the callback may itself open another dialog or close the window. The pump is woken afterwards,
// even when there is no callback, so that it notices what the callback changed.
void deliver_later(std::function<void(int)> answered, int button) {
    QTimer::singleShot(0, qApp, [answered = std::move(answered), button] {
        if (answered) answered(button);
        wake_event_pump();
    });
}

} // namespace

int run_alert(AlertKind kind, const std::string& title, const std::string& text,
              const AlertButtons& buttons, int parent) {
    // The scripted branch comes before the check for an application object, so a scripted alert is
    // answered and recorded without one.
    if (scripted()) {
        int answer = next_button_answer();
        g_asked.push_back(
            AskedDialog{"alert", parent, int(kind), title, text, titles_of(buttons), {}, answer});
        return answer;
    }
    if (!QApplication::instance()) return 0;
    std::map<QAbstractButton*, int> numbers;
    // A parent of 0 stands for the front window.
    QWidget* owner = window_widget(parent ? parent : front_window());
    QMessageBox* box = make_box(kind, title, text, buttons, owner, numbers);
    box->setWindowModality(Qt::ApplicationModal);
    // Blocks in a nested event loop until the box closes; timers and other events go on being
    // handled meanwhile, which is what lets the test key helpers below answer it.
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    // Stays 0 when the box closed without a numbered button and there is no cancel button to stand
    // for that.
    int answer = clicked && numbers.count(clicked) ? numbers[clicked] : 0;
    if (!clicked && !buttons.cancel_title.empty()) answer = kAlertCancel; // closed by Escape
    // Closing only hides this box, as it lacks the delete-on-close attribute used for sheets.
    // Without the delete it would stay until its owner window goes, or for good when there is no
    // owner.
    delete box;
    return answer;
}

void show_about_box(const std::string& name, const std::string& version) {
    const std::string line = "Version " + version;
    if (scripted()) {
        g_asked.push_back(AskedDialog{"about", 0, int(AlertKind::Note), name, line, {"OK"}, {}, 1});
        return;
    }
    if (!QApplication::instance()) return;
    // The text is shown as rich text, so name and version are escaped: a name such as "A<B" would
    // otherwise be read as the start of a tag.
    QMessageBox::about(window_widget(front_window()), to_qstring("About " + name),
                       "<b>" + to_qstring(name).toHtmlEscaped() + "</b><br>" +
                           to_qstring(line).toHtmlEscaped());
}

int show_sheet_alert(int window, AlertKind kind, const std::string& title, const std::string& text,
                     const AlertButtons& buttons, std::function<void(int)> answered) {
    // Checked before the scripted branch, so a test gets kNoSuchWindow for a missing window too.
    // In that case nothing is recorded and the callback never runs.
    if (!window_exists(window)) return kNoSuchWindow;
    if (scripted()) {
        // Recorded with answer 0, which marks the sheet as still waiting. It is filled in just
        // below when an answer is queued, otherwise by test_push_button_answer, which searches for
        // that 0.
        g_asked.push_back(
            AskedDialog{"sheet", window, int(kind), title, text, titles_of(buttons), {}, 0});
        if (!g_button_answers.empty()) {
            int answer = next_button_answer();
            g_asked.back().answer = answer;
            deliver_later(std::move(answered), answer);
        } else {
            g_pending_sheets.push_back(PendingSheet{window, std::move(answered)});
        }
        return 0;
    }
    // Shared ownership, because this function returns while the sheet is still up: the copy
    // captured by the finished handler keeps the map alive until the answer is looked up.
    auto numbers = std::make_shared<std::map<QAbstractButton*, int>>();
    QMessageBox* box = make_box(kind, title, text, buttons, window_widget(window), *numbers);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    g_sheets[window] = box;
    QObject::connect(box, &QMessageBox::finished, [box, numbers, window, answered, buttons](int) {
        QAbstractButton* clicked = box->clickedButton();
        // A sheet closed without a numbered button counts as Cancel when it has a cancel button,
        // else as the default. The button must be read here, while the box still exists.
        int answer = clicked && numbers->count(clicked) ? (*numbers)[clicked]
                     : buttons.cancel_title.empty()     ? kAlertDefault
                                                        : kAlertCancel;
        // The window is released before the answer is delivered, so by the time the callback runs
        // sheet_alert_showing is already false for this sheet and the callback can put up the next
        // one.
        g_sheets.erase(window);
        deliver_later(answered, answer);
    });
    box->open();
    return 0;
}

bool sheet_alert_showing(int window) {
    // Scripted sheets waiting for an answer count as showing, so program logic that waits for a
    // sheet behaves the same in tests. One whose answer was already queued never counts, as it is
    // not put in this list.
    for (const auto& p : g_pending_sheets)
        if (p.window == window) return true;
    auto it = g_sheets.find(window);
    return it != g_sheets.end() && it->second;
}

int run_prompt(const Prompt& prompt, std::vector<std::string>& answers) {
    answers.clear();
    if (scripted()) {
        PromptAnswer a;
        if (!g_prompt_answers.empty()) {
            a = g_prompt_answers.front();
            g_prompt_answers.pop_front();
        } else {
            // With no scripted answer, the prompt behaves as if the user pressed the default
            // button without editing: each field returns its initial value.
            for (const auto& f : prompt.fields)
                a.fields.push_back(f.value);
        }
        std::vector<std::string> titles;
        for (const auto& f : prompt.fields)
            titles.push_back(f.title);
        g_asked.push_back(
            AskedDialog{"prompt", 0, 1, prompt.header, prompt.message, titles, {}, a.response});
        answers = a.fields;
        // Pads with empty strings or cuts so that callers can index one answer per field. With two
        // fields and a scripted answer of {"a"}, the result is {"a", ""}.
        answers.resize(prompt.fields.size());
        return a.response;
    }
    QDialog dialog(window_widget(front_window()));
    dialog.setWindowTitle(to_qstring(prompt.header));
    auto* layout = new QVBoxLayout(&dialog);
    auto* header = new QLabel(to_qstring(prompt.header));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    if (!prompt.message.empty()) {
        auto* msg = new QLabel(to_qstring(prompt.message));
        msg->setWordWrap(true);
        layout->addWidget(msg);
    }
    auto* form = new QFormLayout;
    std::vector<QLineEdit*> edits;
    for (const auto& f : prompt.fields) {
        auto* e = new QLineEdit(to_qstring(f.value));
        if (f.secure) e->setEchoMode(QLineEdit::Password);
        form->addRow(to_qstring(f.title), e);
        edits.push_back(e);
    }
    layout->addLayout(form);
    auto* box = new QDialogButtonBox;
    // Starts as Cancel, so Escape or the close box, which run no button handler, are reported as
    // Cancel. The result of exec is ignored; this variable alone carries the outcome.
    int response = kPromptCancel;
    auto add = [&](const std::string& title, QDialogButtonBox::ButtonRole role, int code) {
        QPushButton* b = box->addButton(to_qstring(title), role);
        // The code is copied because it is a parameter of the helper and gone once that returns.
        // The response and the dialog are captured by reference, which holds because both outlive
        // the exec below.
        QObject::connect(b, &QPushButton::clicked, [&, code] {
            response = code;
            dialog.done(1);
        });
        return b;
    };
    QPushButton* def = add(prompt.default_title.empty() ? "OK" : prompt.default_title,
                           QDialogButtonBox::AcceptRole, kPromptDefault);
    def->setDefault(true);
    if (!prompt.alternate_title.empty())
        add(prompt.alternate_title, QDialogButtonBox::RejectRole, kPromptAlternate);
    if (!prompt.other_title.empty())
        add(prompt.other_title, QDialogButtonBox::ActionRole, kPromptOther);
    layout->addWidget(box);
    if (prompt.timeout_seconds > 0)
        QTimer::singleShot(int(prompt.timeout_seconds * 1000), &dialog, [&] {
            response = kPromptCancel;
            dialog.done(0);
        });
    dialog.exec();
    // The texts are returned whatever the response, so after Cancel or a timeout the answers hold
    // what was typed so far. Callers have to look at the response first.
    for (QLineEdit* e : edits)
        answers.push_back(from_qstring(e->text()));
    return response;
}

bool choose_file(const std::string& prompt, const std::vector<std::string>& extensions,
                 std::string& path) {
    path.clear();
    if (scripted()) {
        if (!g_panel_answers.empty()) {
            // An empty scripted string is still taken off the queue and stands for Cancel. An
            // empty queue gives Cancel as well. All the file and folder panels share this queue.
            path = g_panel_answers.front();
            g_panel_answers.pop_front();
        }
        g_asked.push_back(
            AskedDialog{"open", 0, 0, prompt, {}, {}, extensions, path.empty() ? 0 : 1});
        // The panel shows only the filtered kinds: a scripted answer of another kind is refused.
        if (!path.empty() && !extensions.empty()) {
            // The suffix is what follows the last dot, in lower case: "Photo.JPG" gives "jpg" and
            // "a.tar.gz" gives "gz". The extensions passed in therefore have to be lower case and
            // without a dot to match.
            std::string ext =
                QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
                path.clear();
        }
        return !path.empty();
    }
    QString filter;
    if (!extensions.empty()) {
        QStringList globs;
        for (const auto& e : extensions)
            globs << "*." + QString::fromStdString(e) << "*." + QString::fromStdString(e).toUpper();
        // For {"txt", "csv"} this gives "(*.txt *.TXT *.csv *.CSV)". With no extensions the filter
        // stays empty and the panel offers all files.
        filter = QString("(%1)").arg(globs.join(' '));
    }
    QString chosen = QFileDialog::getOpenFileName(window_widget(front_window()), to_qstring(prompt),
                                                  QString(), filter);
    path = chosen.toStdString();
    return !path.empty();
}

namespace {

// A glob matching an extension in any case: "*.[jJ][pP][gG]".
QString any_case_glob(const std::string& extension) {
    QString glob = "*.";
    for (QChar c : QString::fromStdString(extension)) {
        // Only letters get a bracket pair; digits and other characters stay as they are, so "mp3"
        // becomes "*.[mM][pP]3".
        if (c.isLetter())
            glob += QString("[%1%2]").arg(c.toLower()).arg(c.toUpper());
        else
            glob += c;
    }
    return glob;
}

QString filter_text(const FileFilter& f) {
    // A filter without extensions means any file. Qt takes the patterns from the parentheses at
    // the end of the text, so the title goes in front of them.
    if (f.extensions.empty()) return to_qstring(f.title) + " (*)";
    QStringList globs;
    for (const auto& e : f.extensions)
        globs << any_case_glob(e);
    return to_qstring(f.title) + " (" + globs.join(' ') + ")";
}

} // namespace

bool choose_file_filtered(const std::string& prompt, const std::vector<FileFilter>& filters,
                          int& index, std::string& path) {
    path.clear();
    // Without filters this is a plain open panel, and the index is left as the caller set it.
    if (filters.empty()) return choose_file(prompt, {}, path);
    // The index goes in as the filter to start with and comes out as the one in use. An
    // out-of-range value falls back to the first filter, since it indexes the list below in both
    // the scripted and the real branch.
    if (index < 0 || index >= int(filters.size())) index = 0;
    if (scripted()) {
        if (!g_filter_answers.empty()) {
            const int chosen = g_filter_answers.front();
            g_filter_answers.pop_front();
            // A scripted choice outside the list is used up but leaves the filter as it was. With
            // three filters, 0 to 2 are accepted.
            if (chosen >= 0 && chosen < int(filters.size())) index = chosen;
        }
        const std::vector<std::string>& extensions = filters[size_t(index)].extensions;
        if (!g_panel_answers.empty()) {
            path = g_panel_answers.front();
            g_panel_answers.pop_front();
        }
        g_asked.push_back(
            AskedDialog{"open", 0, 0, prompt, {}, {}, extensions, path.empty() ? 0 : 1});
        if (!path.empty() && !extensions.empty()) {
            std::string ext =
                QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
                path.clear();
        }
        return !path.empty();
    }
    QFileDialog panel(window_widget(front_window()), to_qstring(prompt));
    panel.setFileMode(QFileDialog::ExistingFile);
    QStringList names;
    for (const FileFilter& f : filters)
        names << filter_text(f);
    panel.setNameFilters(names);
    panel.selectNameFilter(names[index]);
    // After a cancelled panel the path stays empty and the index keeps its starting value.
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty()) return false;
    // Matches by the full filter text, so two filters with the same title and extensions both
    // report the first one's index. When the panel names a filter that is not in the list, the
    // search gives -1 and the index stays put.
    const int in_use = int(names.indexOf(panel.selectedNameFilter()));
    if (in_use >= 0) index = in_use;
    path = panel.selectedFiles().front().toStdString();
    return !path.empty();
}

void test_push_filter_answer(int index) {
    g_filter_answers.push_back(index);
}

bool choose_folder(const std::string& prompt, std::string& path) {
    path.clear();
    if (scripted()) {
        if (!g_panel_answers.empty()) {
            path = g_panel_answers.front();
            g_panel_answers.pop_front();
        }
        g_asked.push_back(AskedDialog{"folder", 0, 0, prompt, {}, {}, {}, path.empty() ? 0 : 1});
        return !path.empty();
    }
    QString chosen =
        QFileDialog::getExistingDirectory(window_widget(front_window()), to_qstring(prompt));
    path = chosen.toStdString();
    return !path.empty();
}

bool choose_save_file(const std::string& prompt, const std::string& proposed_name,
                      std::string& path) {
    path.clear();
    if (scripted()) {
        if (!g_panel_answers.empty()) {
            path = g_panel_answers.front();
            g_panel_answers.pop_front();
        }
        g_asked.push_back(
            AskedDialog{"save", 0, 0, prompt, proposed_name, {}, {}, path.empty() ? 0 : 1});
        return !path.empty();
    }
    // The panel opens in the Documents folder with the proposed name already filled in.
    QString start = QDir(QString::fromStdString(special_folder(SpecialFolder::Documents)))
                        .filePath(to_qstring(proposed_name));
    QString chosen =
        QFileDialog::getSaveFileName(window_widget(front_window()), to_qstring(prompt), start);
    path = chosen.toStdString();
    return !path.empty();
}

// The output colour is written only when a colour was chosen, so a caller may pass the current
// colour and ignore a cancel. With no scripted answer the panel counts as cancelled.
bool pick_color(const std::string& prompt, const RGBColor& start, const Point&, RGBColor& out) {
    if (scripted()) {
        bool chosen = false;
        if (!g_color_answers.empty()) {
            chosen = g_color_answers.front().first;
            if (chosen) out = g_color_answers.front().second;
            g_color_answers.pop_front();
        }
        g_asked.push_back(AskedDialog{"color", 0, 0, prompt, {}, {}, {}, chosen ? 1 : 0});
        return chosen;
    }
    // Qt places its colour dialog itself; the point only hinted where the panel should open.
    QColor initial = QColor::fromRgba64(start.red, start.green, start.blue);
    QColor c = QColorDialog::getColor(initial, window_widget(front_window()), to_qstring(prompt));
    if (!c.isValid()) return false;
    QRgba64 v = c.rgba64();
    out = RGBColor{v.red(), v.green(), v.blue()};
    return true;
}

void test_push_color_answer(bool chosen, const RGBColor& color) {
    g_color_answers.emplace_back(chosen, color);
}

// The form for callers that need no separate flag: an empty string means the panel was cancelled.
std::string choose_folder(const std::string& prompt) {
    std::string path;
    choose_folder(prompt, path);
    return path;
}

int open_with_desktop(const std::string& path, const std::string& anchor) {
    // Only an existing regular file is handed to the desktop. The test comes before the scripted
    // branch, so a missing file gives kFileNotFound in tests too and is not recorded.
    if (!is_regular_file(path)) return kFileNotFound;
    if (scripted()) {
        g_opened.push_back(anchor.empty() ? path : path + "#" + anchor);
        return 0;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    // The anchor is set as the URL's fragment rather than joined to the path, so a "#" within the
    // file name stays part of the name.
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
    return QDesktopServices::openUrl(url) ? 0 : -1;
}

int open_url(const std::string& address) {
    // Only plain ASCII web and mail addresses leave the program, and never through a shell.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F) return kBadAddress;
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == "http" || scheme == "https") && !url.host().isEmpty();
    const bool mail = scheme == "mailto" && !url.path().isEmpty();
    if (!url.isValid() || !(web || mail)) return kBadAddress;
    if (scripted()) {
        g_opened.push_back(address);
        return 0;
    }
    return QDesktopServices::openUrl(url) ? 0 : -1;
}

namespace internal {

// Returns -1 when real dialogs are in use, which tells the caller that nothing was asked here.
// Otherwise it returns the next scripted button, the default when none is queued.
int scripted_print_dialog(int window, const std::string& job_name) {
    if (!scripted()) return -1;
    int answer = next_button_answer();
    g_asked.push_back(
        AskedDialog{"print", window, 0, job_name, {}, {"Print", "Cancel", ""}, {}, answer});
    return answer;
}

int scripted_page_setup_dialog(const std::string& printer) {
    if (!scripted()) return -1;
    int answer = next_button_answer();
    g_asked.push_back(
        AskedDialog{"page setup", 0, 0, printer, {}, {"OK", "Cancel", ""}, {}, answer});
    return answer;
}

} // namespace internal

// --- the scripted responder ------------------------------------------------------------------

void test_script_dialogs(bool on) {
    // Either value replaces the automatic choice made in scripted(). Sheets still waiting are
    // dropped along with the old records, and their callbacks are never run.
    g_scripted_state = on ? 1 : 0;
    g_button_answers.clear();
    g_prompt_answers.clear();
    g_panel_answers.clear();
    g_color_answers.clear();
    g_pending_sheets.clear();
    g_asked.clear();
    g_opened.clear();
}

void test_push_button_answer(int button) {
    // A waiting sheet takes the answer at once, the oldest first, and nothing is queued. Only when
    // no sheet waits is the number kept for the next question.
    if (!g_pending_sheets.empty()) {
        // The sheet is taken off the list before its callback runs, because the callback may ask
        // for another sheet and so change the list.
        PendingSheet sheet = std::move(g_pending_sheets.front());
        g_pending_sheets.pop_front();
        // Searches backwards for the newest record of this window that is still marked unanswered
        // with 0, so records of earlier, answered sheets keep their numbers.
        for (auto it = g_asked.rbegin(); it != g_asked.rend(); ++it)
            if (it->kind == "sheet" && it->window == sheet.window && it->answer == 0) {
                it->answer = button;
                break;
            }
        // Called directly, not through the event loop, so a test can check the effects as soon as
        // the push returns.
        if (sheet.answered) sheet.answered(button);
        return;
    }
    g_button_answers.push_back(button);
}

void test_push_prompt_answer(int response, const std::vector<std::string>& fields) {
    g_prompt_answers.push_back(PromptAnswer{response, fields});
}

void test_push_panel_answer(const std::string& path) {
    g_panel_answers.push_back(path);
}

// Refers to the live list: later questions append to it and test_clear_asked_dialogs empties it,
// so copy any entry that must outlast the next dialog.
const std::vector<AskedDialog>& test_asked_dialogs() {
    return g_asked;
}

void test_clear_asked_dialogs() {
    g_asked.clear();
}

// Code 27 sends Escape; any other code sends Return.
void test_key_into_next_dialog(int char_code) {
    test_type_into_next_dialog(std::string(1, char_code == 27 ? '\x1b' : '\r'));
}

// Call this before the dialog is opened: it only starts a timer and returns, and the timer then
// fires inside the dialog's own event loop. This works on real Qt dialogs; scripted ones show no
// widget to type into.
void test_type_into_next_dialog(const std::string& keys) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, keys] {
        QWidget* modal = QApplication::activeModalWidget();
        // Sheets are looked up in g_sheets when Qt reports no active modal widget.
        if (!modal) {
            for (const auto& [w, box] : g_sheets)
                if (box) modal = box;
        }
        // Only polls that find no dialog are counted. At 10 ms each, the 200th gives up after
        // about two seconds, so a dialog that never appears does not leave the timer running.
        if (!modal && ++*tries < 200) return;
        // Stopped before any key is sent, since a key may open another dialog with its own event
        // loop, where a running timer would type the whole text again.
        poll->stop();
        poll->deleteLater();
        if (!modal) return;
        QPointer<QWidget> dialog = modal;
        for (char c : keys) {
            if (!dialog) return; // answered: the rest would go elsewhere
            int key = 0;
            QString text;
            if (c == '\x1b') {
                key = Qt::Key_Escape;
            } else if (c == '\r') {
                key = Qt::Key_Return;
            } else {
                text = QString(QChar(c));
                // Qt's codes for letters and digits equal the upper-case character, so 'a' is sent
                // as key 0x41 with the text "a".
                key = c == ' ' ? int(Qt::Key_Space) : int(text.toUpper().at(0).unicode());
            }
            // Looked up anew for every character, as a key can move the focus. The press may also
            // destroy the target, hence the guarded pointer and the test before the release.
            QPointer<QWidget> target = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            if (target) QApplication::sendEvent(target, &release);
        }
    });
    poll->start(10);
}

void test_shoot_and_key_into_next_dialog(const std::string& png_path, int char_code) {
    constexpr int kShownPolls = 30; // let the dialog paint before the picture
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    auto shown = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, shown, png_path, char_code] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            for (const auto& [w, box] : g_sheets)
                if (box) modal = box;
        }
        if (!modal && ++*tries < 200) return;
        // Counts polls that find a dialog; the picture is taken on the 30th, roughly 300 ms after
        // the dialog is first seen.
        if (modal && ++*shown < kShownPolls) return;
        poll->stop();
        poll->deleteLater();
        if (!modal) return;
        // The picture has to come before the key, because the key may close the dialog.
        test_save_screen_png(png_path);
        int key = char_code == 27 ? Qt::Key_Escape : Qt::Key_Return;
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    });
    poll->start(10);
}

// Holds both files and web or mail addresses in the order they were opened, a file with an anchor
// as "path#anchor". It is filled only while dialogs are scripted.
const std::vector<std::string>& test_desktop_opens() {
    return g_opened;
}

} // namespace platform
