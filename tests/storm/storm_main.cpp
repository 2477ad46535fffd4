// One lesson's storm; the lesson comes from the build (see vbw_storm in CMakeLists.txt).
#include "form1.h"
#include "storm.h"

int main(int argc, char** argv)
{
#ifdef STORM_DISTURB
    const QStringList disturbance = QStringLiteral(STORM_DISTURB).split(QLatin1Char('|'));
#else
    const QStringList disturbance;
#endif
    return storm::main(argc, argv, QStringLiteral(STORM_LESSON),
                       [] { return std::make_unique<STORM_FORM>(); }, disturbance);
}
