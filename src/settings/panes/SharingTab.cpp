#include "settings/panes/Panes.h"

#include "gateway/SharePreferencesModel.h"
#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using Preferences = TolvaSharePreferences;

template <class T>
Binding<T> field(SharePreferencesModel& model, T Preferences::* member) {
    const auto set = [&model, member](const T& value) {
        Preferences edited = model.prefs();
        edited.*member = value;
        model.edit(edited);
    };
    return {[&model, member] { return model.prefs().*member; }, set, &model, &SharePreferencesModel::changed};
}

Surface* linkPageCard(SharePreferencesModel& model) {
    using enum Preferences::Theme;
    return SettingsCard{
        "Link page",
        "Applies to every link you've shared, the next time it's opened.",
        {
            Row{"Show File Name", "The screenshot or recording's name in the page header and link preview.",
                toggle(field(model, &Preferences::showFileName))},
            Row{"Show Download Button", "Lets viewers save the file. Turn off to keep it view-only on the page.",
                toggle(field(model, &Preferences::showDownloadButton))},
            Row{"Hide “Powered by Tolva”", "Removes the small footer in the corner of the page.",
                toggle(field(model, &Preferences::hidePoweredBy))},
            Row{"Appearance", "Auto follows each viewer's system setting.",
                segmented(field(model, &Preferences::theme), {{automatic, "Auto"}, {light, "Light"}, {dark, "Dark"}})},
        }};
}

Surface* newFilesCard(SharePreferencesModel& model) {
    const Choices<std::optional<int>> lifetimes{
        {std::nullopt, "Never"},          {Preferences::oneHour, "1 hour"},     {Preferences::oneDay, "1 day"},
        {Preferences::oneWeek, "1 week"}, {Preferences::thirtyDays, "30 days"}, {Preferences::ninetyDays, "90 days"},
    };
    return SettingsCard{
        "New files",
        "Only affects screenshots and recordings you share from now on.",
        {
            Row{"Self Destruct", "Delete the file and its link after this long. Existing links keep their own setting.",
                popUp(field(model, &Preferences::expiresAfterSeconds), lifetimes)},
            Row{"Automatic Transcription",
                "Transcribe new recordings for a searchable transcript panel and captions on the page.",
                toggle(field(model, &Preferences::autoTranscribe))},
        }};
}

} // namespace

QWidget* sharingTab(SharePreferencesModel& model) {
    model.load();
    Surface* error = vstack(0)->padding(6);
    Surface* cards = vstack(24, {linkPageCard(model), newFilesCard(model)});
    follow(&model, &SharePreferencesModel::changed, cards, [=, &model] {
        const auto& message = model.errorMessage();
        error->setViews({message ? note("exclamationmark.triangle.fill", DesignTokens::warning, *message) : nullptr})
            ->shown(message.has_value());
        cards->enabled(!model.isLoading())->opacity(model.isLoading() ? 0.6 : 1);
    });
    return new SettingsForm{"Sharing", {error, cards}};
}

} // namespace tolva
