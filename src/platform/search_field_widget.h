// Inside the platform layer only: the Qt widget of a search field (platform/search_field.h),
// shared by the search-field control and the toolbar's search view.
#pragma once

#include <QLineEdit>

#include <functional>

class QToolButton;

namespace platform::internal {

class SearchFieldWidget : public QLineEdit {
public:
    explicit SearchFieldWidget(QWidget* parent = nullptr);
    // Told every event (kSearchTextChanged, kSearchAccepted, kSearchCancelled) with the text.
    std::function<void(int event, const QString& text)> on_event;
    QToolButton* search_button() const { return search_; }
    QToolButton* cancel_button() const { return cancel_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void tell(int event);
    void accept_search();
    void cancel_search();
    void place_buttons();
    QToolButton* search_;
    QToolButton* cancel_;
};

} // namespace platform::internal
