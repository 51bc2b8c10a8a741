/*
 * Merges a saved form into the stored source field by field, by comparing three states: what the
 * form showed, what the user left in it, and what is stored now. A field the user did not touch
 * keeps its stored value.
 */
#include "monitor/custom_form_edits.h"

namespace yy {

namespace {

template <typename Field>
void take_if_edited(const Field& shown, const Field& edited, Field& current) {
    // Shown 30, left at 30 and stored meanwhile as 60 stays 60; edited to 10, it becomes 10, even
    // over the 60.
    if (edited != shown) {
        current = edited;
    }
}

}  // namespace

CustomSource with_form_edits(const CustomSource& shown, const CustomSource& edited,
                             CustomSource current) {
    take_if_edited(shown.name, edited.name, current.name);
    take_if_edited(shown.url, edited.url, current.url);
    take_if_edited(shown.charset, edited.charset, current.charset);
    // The recipe is compared and taken as a whole: one changed part brings all of the form's
    // recipe and replaces a stored one changed meanwhile.
    take_if_edited(shown.recipe, edited.recipe, current.recipe);
    take_if_edited(shown.exclude, edited.exclude, current.exclude);
    take_if_edited(shown.cookie, edited.cookie, current.cookie);
    const SourceSettings& was = shown.settings;
    const SourceSettings& now = edited.settings;
    // Refers into the by-value parameter, so the writes below land in the returned source and not
    // in the caller's.
    SourceSettings& kept = current.settings;
    take_if_edited(was.interval, now.interval, kept.interval);
    take_if_edited(was.popup_stay, now.popup_stay, kept.popup_stay);
    take_if_edited(was.sound_alert, now.sound_alert, kept.sound_alert);
    take_if_edited(was.popup_alert, now.popup_alert, kept.popup_alert);
    take_if_edited(was.mail_alert, now.mail_alert, kept.mail_alert);
    take_if_edited(was.push_alert, now.push_alert, kept.push_alert);
    take_if_edited(was.keywords, now.keywords, kept.keywords);
    take_if_edited(was.auto_start, now.auto_start, kept.auto_start);
    return current;
}

}  // namespace yy
