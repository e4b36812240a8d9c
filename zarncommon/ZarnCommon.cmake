# Sources of ZarnCommon by folder. scripts/check_sources.py fails when a source file under
# zarncommon/ is in no list.
set(ZARNCOMMON_SOURCES
    # Application
    Application/ApplicationUtils.cpp Application/ApplicationUtils.h
    Application/CoreApplicationUtils.cpp Application/CoreApplicationUtils.h
    # Currency
    Currency/CurrencyUtils.cpp Currency/CurrencyUtils.h
    Currency/MetricSystemUtils.cpp Currency/MetricSystemUtils.h
    Currency/TaxeRatesUtils.cpp Currency/TaxeRatesUtils.h
    Currency/currency.qrc
    # Drawing
    Drawing/ColorUtils.cpp Drawing/ColorUtils.h
    Drawing/DrawUtils.cpp Drawing/DrawUtils.h
    Drawing/EventUtils.cpp Drawing/EventUtils.h
    Drawing/ListUtils.cpp Drawing/ListUtils.h
    Drawing/WidgetUtils.cpp Drawing/WidgetUtils.h
    # Errors
    Errors/Errorable.cpp Errors/Errorable.h
    Errors/ErrorableCode.cpp Errors/ErrorableCode.h
    # Files
    Files/DirectorySynchronizer.cpp Files/DirectorySynchronizer.h
    Files/DirectoryWatcher.cpp Files/DirectoryWatcher.h
    Files/FileUtils.cpp Files/FileUtils.h
    Files/ProjectFileLocker.cpp Files/ProjectFileLocker.h
    # Images
    Images/ExifUtils.cpp Images/ExifUtils.h
    Images/ImageUtils.cpp Images/ImageUtils.h
    # Localisation
    Localisation/LocalisationTools.cpp Localisation/LocalisationTools.h
    Localisation/LocalizationUtils.cpp Localisation/LocalizationUtils.h
    # Net
    Net/NetUtils.cpp Net/NetUtils.h
    # Text
    Text/CodeHelpers_p.h
    Text/HTMLUtils.cpp Text/HTMLUtils.h
    Text/JsCodeHelpers.cpp Text/JsCodeHelpers.h
    Text/PhpCodeHelpers.cpp Text/PhpCodeHelpers.h
    Text/PhpUtil.cpp Text/PhpUtil.h
    Text/StringUtils.cpp Text/StringUtils.h
    Text/TextStreamUTF8.cpp Text/TextStreamUTF8.h
    # Threads
    Threads/GenericThread.cpp Threads/GenericThread.h
    Threads/Thread.cpp Threads/Thread.h
    Threads/Threadable.cpp Threads/Threadable.h
    Threads/WorkerQuestion.cpp Threads/WorkerQuestion.h
    # Utils
    Utils/ComputerIdentifier.cpp Utils/ComputerIdentifier.h
    Utils/FlagsUtils.cpp Utils/FlagsUtils.h
    Utils/KeyPressCheatCodeDetection.cpp Utils/KeyPressCheatCodeDetection.h
    Utils/MathUtils.cpp Utils/MathUtils.h
    Utils/MetaObjectUtils.cpp Utils/MetaObjectUtils.h
    Utils/QObjectEventFilter.cpp Utils/QObjectEventFilter.h
    Utils/SpeedTestAnalyzer.cpp Utils/SpeedTestAnalyzer.h
    Utils/TimeUtils.cpp Utils/TimeUtils.h
    Utils/TypeUtils.cpp Utils/TypeUtils.h
    Utils/UnitTestInfo.cpp Utils/UnitTestInfo.h
    # WebFonts
    WebFonts/GoogleFontItem.cpp WebFonts/GoogleFontItem.h
    WebFonts/GoogleFontLoader.cpp WebFonts/GoogleFontLoader.h
    WebFonts/GoogleFontWeightDetail.h
    # top level
    zarncommon_global.h
)
