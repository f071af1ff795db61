// Number boxes of the editor's dialogs.
#include "number_boxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "editor_texts.h"
#include "file_utils.h"
#include "message_sink.h"

namespace fennor {

// Checks number boxes as the focus moves, by an event filter on each added line edit. Gaining the
// focus stores the text in kept_, which all boxes share; losing it runs Leave, which either calls
// the box's action or puts kept_ back. The step buttons change the text and then take the same
// path through Leave. While Leave restores a text, checking_ makes the filter ignore the focus
// events this causes.
NumberBoxes::NumberBoxes(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

void NumberBoxes::Add(QLineEdit* box, Box rules) {
    boxes_[box] = std::move(rules);
    box->installEventFilter(this);
}

// Null for a box that was never added. The pointer stays good when further boxes are added, as a
// std::map does not move its entries.
NumberBoxes::Box* NumberBoxes::Rules(QLineEdit* box) {
    const auto it = boxes_.find(box);
    return it == boxes_.end() ? nullptr : &it->second;
}

void NumberBoxes::AddSteps(QLineEdit* box, QToolButton* up, QToolButton* down) {
    connect(up, &QToolButton::clicked, this, [this, box] { Step(box, 1); });
    connect(down, &QToolButton::clicked, this, [this, box] { Step(box, -1); });
}

void NumberBoxes::Step(QLineEdit* box, int delta) {
    const std::optional<double> v = ambrix::ParseDecimal(box->text());
    // The cast drops any fraction before stepping, so 2.7 goes up to 3 and down to 1. The limit
    // keeps the cast within qint64.
    if (v && std::fabs(*v) < 1e9) box->setText(QString::number(static_cast<qint64>(*v) + delta));
    // Buttons from StepButton take no focus, so no FocusIn would renew the kept text after a step.
    kept_ = box->text();
    Leave(box);
}

bool NumberBoxes::Leave(QLineEdit* box) {
    Box* rules = Rules(box);
    if (rules == nullptr) return true;
    if (ambrix::ParseDecimal(box->text())) {
        if (rules->onNumber) rules->onNumber();
        return true;
    }
    // The warning and setFocus can send focus events to the boxes. Unless these are ignored, a
    // second warning could follow, or the bad text could be kept as the one to restore.
    checking_ = true;
    if (rules->warn)
        ambrix::ShowMessage(text::kBadInput, ambrix::MessageIcon::Warning, ambrix::MessageButtons::Ok, dialog_);
    box->setText(kept_);
    box->setFocus();
    // Needed here because the filter's own selectAll is skipped while checking_ is set.
    box->selectAll();
    checking_ = false;
    return false;
}

bool NumberBoxes::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    Box* rules = box != nullptr ? Rules(box) : nullptr;
    if (rules == nullptr || checking_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        kept_ = box->text();
        box->selectAll();
        break;
    case QEvent::FocusOut:
        Leave(box);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && rules->next != nullptr) {
            // Moving the focus makes this box lose it, so Enter also runs the check in Leave.
            // Returning true keeps the key from the dialog, where it could press the default
            // button.
            rules->next->setFocus();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QToolButton* StepButton(QWidget* parent, const QString& name, bool up) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    // A button held down keeps sending clicked, and each one is a full step with its check.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 11);
    return b;
}

// Only builds and places the widgets; the caller still has to pass them to Add and AddSteps to
// give them their behaviour.
std::tuple<QLineEdit*, QToolButton*, QToolButton*> AddDatePartBox(QBoxLayout* row, QWidget* parent, size_t index,
                                                                  bool year) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtDate%1").arg(index));
    box->setMaximumWidth(year ? 52 : 32);
    box->setAlignment(Qt::AlignRight);
    QToolButton* up = StepButton(parent, QStringLiteral("updDate%1Up").arg(index), true);
    QToolButton* down = StepButton(parent, QStringLiteral("updDate%1Down").arg(index), false);
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->setContentsMargins(0, 0, 0, 0);
    upDown->addWidget(up);
    upDown->addWidget(down);
    row->addWidget(box);
    row->addLayout(upDown);
    return {box, up, down};
}

}  // namespace fennor
