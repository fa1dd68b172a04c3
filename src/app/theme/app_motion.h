// Every animation's length and curve, in one table. The toolkit's style records
// get theirs from here through AppStyles; screens that animate by themselves
// name an entry too. All of them pass through tk::motion's global scale, so a
// test or a screenshot (scale 0) sees them jump to their end.
#pragma once

#include "toolkit/core/motion.h"

namespace zarvel::app {

struct AppMotion {
    // Feedback under the pointer: the pressed shade, and hover in and out.
    static inline const tk::Motion press{90};
    static inline const tk::Motion hover{150};
    // Small state changes of one control: a switch's thumb, a field's focus
    // ring and floating label, a tab indicator, the tab bar's highlight, the
    // message bar fading in and out, page dots.
    static inline const tk::Motion state{200};
    // A chip or category tile becoming selected.
    static inline const tk::Motion selection{180};
    // The ad carousel moving to its next banner.
    static inline const tk::Motion carousel{380};
    // The splash screen's content fading in: the standard ease-in curve.
    static inline const tk::Motion splashFade{1500, tk::Motion::easeIn()};
};

}  // namespace zarvel::app
