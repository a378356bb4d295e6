/*
 * Runs single scheme commands outside the application. It wraps the one scheme and the period's
 * metre in a TSchemeService for the scheme's own generator, and gathers repeated --command IDs.
 */
#include "schemecommands.h"

#include "scheme/scheme.h"

namespace {

// The command line's stand-in for the application: the one scheme and the period's metre.
class TDocumentSchemeService : public TSchemeService {
public:
    // Keeps a reference to the scheme, which must outlive the service; the measure is copied.
    TDocumentSchemeService(TScheme& scheme, const TMeasure& measure) : scheme_(scheme), measure_(measure) {}
    TScheme& currentScheme() override { return scheme_; }
    TMeasure periodMeasure() const override { return measure_; }

private:
    TScheme& scheme_;
    TMeasure measure_;
};

}  // namespace

std::vector<int> schemeCommandIds(const TOptions& options)
{
    std::vector<int> ids;
    for (const std::string& text : options.values("--command"))
        ids.push_back(parseIntArgument(text, "--command", 0, TSchemeGenerator::COMMAND_COUNT - 1));
    return ids;
}

int runSchemeCommand(int id, TScheme& scheme, const TMeasure& measure)
{
    TDocumentSchemeService service(scheme, measure);
    // The mode comes from the scheme the command acts on: a pitch ID reads the pitch scheme's
    // order flag, any other ID reads the rhythm's.
    const bool inOrder = TSchemeGenerator::isPitchCommand(id) ? scheme.pitchInOrder() : scheme.rhythmInOrder();
    return scheme.generator().generate(id, service, inOrder);
}
