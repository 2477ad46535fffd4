// One lesson's storm; the lesson comes from the build (see vbw_storm in CMakeLists.txt).
#include "form1.h"
#include "storm.h"
#ifdef STORM_SAMPLE_TREE
#include "sampletree.h"
#endif

int main(int argc, char** argv)
{
#ifdef STORM_SAMPLE_TREE
    // The file-system lessons browse a copy of the sample tree, their current folder.
    testing::SampleTree tree;
#endif
#ifdef STORM_DISTURB
    const QStringList disturbance = QStringLiteral(STORM_DISTURB).split(QLatin1Char('|'));
#else
    const QStringList disturbance;
#endif
    return storm::main(argc, argv, QStringLiteral(STORM_LESSON),
                       [] { return std::make_unique<STORM_FORM>(); }, disturbance);
}
