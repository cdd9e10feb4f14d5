#pragma once

class QAccessibleInterface;

namespace gradomat {

class Announcer;

// The announcer as screen readers meet it: a notification named by its last
// message (announcer.h says why).
QAccessibleInterface *accessibleAnnouncer(Announcer *announcer);

} // namespace gradomat
