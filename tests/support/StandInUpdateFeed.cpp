#include "support/StandInUpdateFeed.h"

#include "core/Files.h"
#include "core/Json.h"
#include "support/Command.h"
#include "support/Require.h"

#include <QDir>
#include <QUrl>

#include <httplib.h>

namespace tolva::test {
namespace {

QByteArray runReleaseScript(const QStringList& arguments) {
    const CommandResult result = runCommand(QStringList{TOLVA_RELEASE_SCRIPT} + arguments);
    if (result.exitCode != 0)
        throw StepFailed{"scripts/release failed: " + QString::fromUtf8(result.errors)};
    return result.output.trimmed();
}

void write(const QString& path, const QByteArray& content) {
    if (const auto written = Files::writeAtomically(path, content, Files::privateFile | QFile::ExeOwner); !written)
        throw StepFailed{written.error().description()};
}

} // namespace

StandInUpdateFeed::StandInUpdateFeed() : m_publicKey(runReleaseScript({"key", m_folder.filePath("key.pem")})) {
    QDir{m_folder.path()}.mkdir("site");
    m_server.routes().set_mount_point("/", m_folder.filePath("site").toStdString());
    m_server.routes().set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        ++m_requestCount;
        while (m_holdsDownloads && request.path.ends_with(".tar.gz"))
            std::this_thread::sleep_for(10ms);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server.start();
}

StandInUpdateFeed::~StandInUpdateFeed() {
    holdDownloads(false);
}

void StandInUpdateFeed::publish(const QString& folder) {
    runReleaseScript({"sign", m_folder.filePath("key.pem"), folder, m_folder.filePath("site"), m_server.baseURL()});
}

void StandInUpdateFeed::publishScript(const QString& version, const QByteArray& firstCommand) {
    write(m_folder.filePath("copy/bin/tolva"), "#!/bin/sh\n" + firstCommand + "\necho Tolva " + version.toUtf8());
    write(m_folder.filePath("copy/lib/tolva/libtolva_media.so"), "plug-in " + version.toUtf8());
    publish(m_folder.filePath("copy"));
}

QString StandInUpdateFeed::archivePath() const {
    return m_folder.filePath("site/" + QUrl{release().value("url").toString()}.fileName());
}

void StandInUpdateFeed::setField(const QString& name, const QJsonValue& value) {
    QJsonObject changed = release();
    changed.insert(name, value);
    write(feedPath(), jsonText(QJsonObject{{"releases", QJsonArray{changed}}}));
}

void StandInUpdateFeed::addEntry(const QJsonObject& entry) {
    QJsonArray releases = parseJson(*Files::read(feedPath()))->toObject().value("releases").toArray();
    releases.append(entry);
    write(feedPath(), jsonText(QJsonObject{{"releases", releases}}));
}

QJsonObject StandInUpdateFeed::release() const {
    return parseJson(*Files::read(feedPath()))->toObject().value("releases").toArray().at(0).toObject();
}

} // namespace tolva::test
