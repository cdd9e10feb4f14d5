#pragma once

#include <QHash>
#include <QMenu>

namespace gradomat {

// A menu whose checkable items come in pairs of choices that exclude each
// other (Floating Point or Integer). On the screen its items keep their
// check marks (a group of exclusive actions would draw radio indicators
// instead); to screen readers each item of a pair is a radio button that
// names its pair (accessiblepair.h).
//
// It also tells screen readers two things Qt's menu leaves out: a mark set
// from code, as a mark set by a click, and the menu itself as it opens.
//
// Workaround: readers leave out a description much like the name, and "Floating Point or Integer" was that like "Floating Point"
// Needed by: Orca 48 (drops a description sharing seven letters in ten with the name), with Qt 6.8
// Can go when: Orca reads every description, or the pairs' captions differ enough without "either"
//
// Workaround: a menu gives its focus straight to its first item, so a reader never says which menu it is in
// Needed by: Qt 6.4 and Qt 6.8 (Orca 48 then says "Options popup menu" about half the time; Orca 43 never)
// Can go when: Qt reports the menu's own focus as it opens, before its first item's, and Orca says it
class PairMenu : public QMenu
{
    Q_OBJECT

public:
    PairMenu(const QString &title, QWidget *parent);

    // Makes two of its checkable items a pair, read as "either First or
    // Second", captions without their access-key marks.
    void addPair(QAction *first, QAction *second);

    // "either Floating Point or Integer" for an item of a pair; empty for
    // any other item.
    QString pairOf(const QAction *item) const { return m_pairs.value(item); }

protected:
    bool event(QEvent *event) override;

private:
    QHash<const QAction *, QString> m_pairs;
};

} // namespace gradomat
