/*
 * Records what a file held and later tells whether it still holds it. TContentHash folds bytes
 * into four 64-bit lanes 32 bytes at a time and carries any partial block over to the next Add;
 * Result mixes the length, the lanes and the leftover bytes into one value. TFileIdentity::Read
 * takes the status of the open file, reads the file whole and keeps that status together with the
 * hash. Check compares a fresh stat with the stored fields first, and it reads and hashes the file
 * again only when the status differs but the size is the same.
 */
#include "datafile/FileIdentity.h"

#include "platform/Error.h"
#include "platform/Files.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr quint64 multiplier = 0x9E3779B97F4A7C15; // odd: every step stays one to one

// Each shift folds high bits into low ones and each multiplication spreads them upward, so a
// change in any input bit reaches the whole result; Result applies it to every lane and to the
// final value.
quint64 Mix(quint64 value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCD;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53;
    return value ^ (value >> 33);
}

qint64 Nanoseconds(const timespec& time)
{
    // Seconds and nanoseconds as one count, so two times compare with one equality: 2 s and 5 ns
    // give 2000000005.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

void TContentHash::AddBlocks(const char* blocks, qsizetype count)
{
    // The lanes in locals: kept in the object, each would be stored and loaded again after
    // every word read, since the bytes might alias them.
    auto [lane0, lane1, lane2, lane3] = lanes_;
    const auto mixed = [](quint64 lane, const char* word) {
        quint64 value;
        std::memcpy(&value, word, sizeof value);
        return (lane ^ value) * multiplier;
    };
    // Takes count whole blocks, each cut into four 8-byte words, one word per lane; a count of
    // zero runs no step.
    for (const char* const end = blocks + count * BlockSize; blocks != end; blocks += BlockSize) {
        lane0 = mixed(lane0, blocks);
        lane1 = mixed(lane1, blocks + 8);
        lane2 = mixed(lane2, blocks + 16);
        lane3 = mixed(lane3, blocks + 24);
    }
    lanes_ = {lane0, lane1, lane2, lane3};
}

void TContentHash::Add(QByteArrayView bytes)
{
    length_ += quint64(bytes.size());
    const char* data = bytes.data();
    qsizetype size = bytes.size();
    if (pendingSize_ > 0) {
        // The carried block is filled first. With 20 bytes pending and 50 added, 12 complete the
        // block, which is hashed; 32 of the other 38 go as one whole block; the last 6 are
        // carried.
        const qsizetype taken = qMin(size, BlockSize - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, data, std::size_t(taken));
        pendingSize_ += taken;
        data += taken;
        size -= taken;
        // All of the input went into the carried block and it is still short, so nothing is left
        // to hash.
        if (pendingSize_ < BlockSize)
            return;
        AddBlocks(pending_.data(), 1);
        pendingSize_ = 0;
    }
    const qsizetype whole = size / BlockSize;
    AddBlocks(data, whole);
    data += whole * BlockSize;
    size -= whole * BlockSize;
    // Fewer than 32 bytes remain; they wait for the next Add or for Result.
    std::memcpy(pending_.data(), data, std::size_t(size));
    pendingSize_ = size;
}

quint64 TContentHash::Result() const
{
    // The total length goes in first, because the lanes alone do not record how many bytes there
    // were.
    quint64 result = length_;
    for (const quint64 lane : lanes_)
        result = Mix(result ^ lane) * multiplier;
    // The last partial block, each byte in its place.
    for (qsizetype i = 0; i < pendingSize_; ++i)
        result = (result ^ quint8(pending_[std::size_t(i)])) * multiplier;
    return Mix(result);
}

TFileIdentity::TFileIdentity(const struct stat& status, quint64 contentHash)
    : known_(true), contentHash_(contentHash)
{
    TakeStatus(status);
}

bool TFileIdentity::SameStatus(const struct stat& status) const
{
    return quint64(status.st_dev) == device_ && quint64(status.st_ino) == inode_ &&
           qint64(status.st_size) == size_ && Nanoseconds(status.st_mtim) == modifiedNs_ &&
           Nanoseconds(status.st_ctim) == changedNs_;
}

void TFileIdentity::TakeStatus(const struct stat& status)
{
    device_ = quint64(status.st_dev);
    inode_ = quint64(status.st_ino);
    size_ = qint64(status.st_size);
    modifiedNs_ = Nanoseconds(status.st_mtim);
    changedNs_ = Nanoseconds(status.st_ctim);
}

TFileIdentity::TState TFileIdentity::Check(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? TState::Gone : TState::Changed;
    if (SameStatus(status))
        return TState::Same;
    // A different size means different content, so the file is not read at all.
    if (qint64(status.st_size) != size_)
        return TState::Changed;
    TFileIdentity onDisk;
    try {
        Read(path, onDisk);
    } catch (const TError&) {
        return TState::Changed; // what cannot be read cannot be shown to be the same
    }
    if (onDisk.contentHash_ != contentHash_)
        return TState::Changed;
    *this = onDisk;
    return TState::Same;
}

QByteArray TFileIdentity::Read(const QString& path, TFileIdentity& identity)
{
    const TFileDescriptor file = Files::OpenRegularFile(path);
    if (!file.IsValid())
        Files::ThrowSystemError(errno);
    // The status before the content: a change while it is read shows at the next check.
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        Files::ThrowSystemError(errno);
    QByteArray content = Files::ReadToEnd(file);
    TContentHash hash;
    hash.Add(content);
    identity = TFileIdentity(status, hash.Result());
    return content;
}
