// A small, hand-made plant database for tests: a few companies, lines, chambers, destinations,
// lots and eight animals slaughtered on 05/12/2026, small enough that every expected value of a
// report statement can be worked out by hand (the rows and what each is for are listed in
// PlantFixture.cpp). The file lives in a temporary folder that the fixture removes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "plantdb/Session.h"
#include "plantdb/Value.h"

namespace r10::test {

class PlantFixture {
public:
    // Creates the database, the login user and the role password (both random per fixture),
    // and inserts the data through a session in the plug-in's dialect. Throws on any failure.
    PlantFixture();
    ~PlantFixture();
    PlantFixture(const PlantFixture&) = delete;
    PlantFixture& operator=(const PlantFixture&) = delete;

    static constexpr std::string_view user = "TESTE";

    const std::string& path() const { return path_; }
    const std::string& password() const { return password_; }
    const std::string& rolePassword() const { return rolePassword_; }

    // A session as the plug-in's connection leaves it after connecting: role enabled, language
    // settings made, company set. The caller owns the session.
    std::unique_ptr<plantdb::Session> openSession(double company) const;

    // The bytes stored as company 1's logo (a 2 by 1 pixel bitmap file); company 2 has none.
    static const plantdb::Blob& logo();

private:
    std::filesystem::path folder_;
    std::string path_;
    std::string password_;
    std::string rolePassword_;
};

}  // namespace r10::test
