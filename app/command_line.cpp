#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace app {
namespace {

constexpr int Misuse = 2;

// Qt's own options, which QGuiApplication, QApplication and the X11 platform take out of the arguments once
// QApplication starts. They are known here so that help, version and faults need no display.
enum class Value { None, Separate, SeparateOrAssigned };
struct QtOption {
    const char* name;
    Value value;
};
const QtOption QtOptions[] = {{"platform", Value::Separate},
                              {"platformpluginpath", Value::Separate},
                              {"platformtheme", Value::Separate},
                              {"plugin", Value::Separate},
                              {"qwindowgeometry", Value::Separate},
                              {"geometry", Value::Separate},
                              {"qwindowtitle", Value::Separate},
                              {"title", Value::Separate},
                              {"qwindowicon", Value::Separate},
                              {"icon", Value::Separate},
                              {"session", Value::Separate},
                              {"display", Value::Separate},
                              {"name", Value::Separate},
                              {"style", Value::SeparateOrAssigned},
                              {"stylesheet", Value::SeparateOrAssigned},
                              {"reverse", Value::None},
                              {"widgetcount", Value::None},
                              {"testability", Value::None},
                              {"sync", Value::None},
                              {"nograb", Value::None},
                              {"dograb", Value::None}};

struct Option {
    QStringList names;
    QString description;
};

const Option Help{{QStringLiteral("h"), QStringLiteral("help")},
                  QStringLiteral("mostra questo aiuto ed esce")};
const Option Version{{QStringLiteral("v"), QStringLiteral("version")},
                     QStringLiteral("mostra il nome e la versione del programma ed esce")};

QString Usage() {
    QString text =
        QStringLiteral("Uso: %1 [opzioni]\n"
                       "Spiega e disegna le curve di Lamé: ellisse, iperbole e parabola generalizzate.\n"
                       "\nOpzioni:\n")
            .arg(ExecutableName);
    for (const Option& option : {Help, Version}) {
        const QString names = QStringLiteral("-%1, --%2").arg(option.names[0], option.names[1]);
        text += QStringLiteral("  %1  %2\n").arg(names, -14).arg(option.description);
    }
    return text +
           QStringLiteral("\nAccetta anche le opzioni comuni dei programmi Qt, come -platform, -style e "
                          "-display.\n");
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

/// The option's name as the parser knows it: no leading dashes, no "=value".
QString NameOf(const QString& argument) {
    qsizetype start = 0;
    while (start < argument.size() && argument[start] == u'-')
        ++start;
    return argument.mid(start).section(u'=', 0, 0);
}

/// How the option takes its value; help and version take none.
Value ValueOf(const QString& name) {
    for (const QtOption& option : QtOptions) {
        if (name == QLatin1String(option.name))
            return option.value;
    }
    return Value::None;
}

/// The first argument of an option whose name is among `names`.
QString ArgumentNamed(const QStringList& arguments, const QStringList& names) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument.startsWith(u'-') && names.contains(NameOf(argument)))
            return argument;
    }
    return {};
}

/// A value joined with "=" to an option that Qt does not read so: a flag, or most of Qt's options.
QString AssignedFault(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(u'-'))
            continue;
        const Value value = ValueOf(NameOf(argument));
        if (!argument.contains(u'=')) {
            if (value != Value::None)
                ++i; // the next argument is its value, whatever it looks like
            continue;
        }
        const QString option = argument.section(u'=', 0, 0);
        if (value == Value::None)
            return QStringLiteral("l'opzione «%1» non accetta un valore").arg(option);
        if (value == Value::Separate)
            return QStringLiteral("il valore di «%1» va scritto dopo uno spazio").arg(option);
    }
    return {};
}

/// What is wrong with the arguments, in a few words; empty when nothing is.
QString Fault(QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return QStringLiteral("opzione sconosciuta «%1»")
                .arg(ArgumentNamed(arguments, parser.unknownOptionNames()));
        if (const QString fault = AssignedFault(arguments); !fault.isEmpty())
            return fault;
        // The parser's one fault left: the last argument is an option that needs a value.
        return QStringLiteral("manca il valore dopo «%1»").arg(arguments.last());
    }
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("argomento inatteso «%1»").arg(parser.positionalArguments().constFirst());
    return AssignedFault(arguments);
}

void AddQtOptions(QCommandLineParser& parser) {
    for (const QtOption& qt : QtOptions) {
        QCommandLineOption option{QLatin1String(qt.name)};
        if (qt.value != Value::None)
            option.setValueName(QStringLiteral("valore"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform, -style); ours have a letter and a word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(Help.names, Help.description);
    const QCommandLineOption version(Version.names, Version.description);
    parser.addOption(help);
    parser.addOption(version);
    AddQtOptions(parser);
    if (const QString fault = Fault(parser, arguments); !fault.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\n\n%3").arg(ExecutableName, fault, Usage()));
        return Misuse;
    }
    if (parser.isSet(help)) {
        Print(stdout, Usage());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("Curve di Lamé %1\n").arg(QLatin1String(LAME_VERSION)));
        return 0;
    }
    return std::nullopt;
}

} // namespace app
