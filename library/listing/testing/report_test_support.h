// Helpers for the tests of report set-up, sequencing and the job driver:
// report definitions written from a few lines of test code, with the fixed
// columns the engine reads.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace tovrin::testing {

// One block of four L lines: the kinds and second words of loop levels 0 to
// 9 and of selection axes 0 to 9. Everything starts inactive.
struct LoopBlock {
    std::array<int, 10> levelKind{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 10> levelSecond{};
    std::array<int, 10> axisKind{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 10> axisSecond{};

    LoopBlock& Level(int i, int kind, int second = 0) {
        levelKind[static_cast<size_t>(i)] = kind;
        levelSecond[static_cast<size_t>(i)] = second;
        return *this;
    }
    LoopBlock& Axis(int i, int kind, int second = 0) {
        axisKind[static_cast<size_t>(i)] = kind;
        axisSecond[static_cast<size_t>(i)] = second;
        return *this;
    }
};

struct DefinitionText {
    std::vector<std::string> nodes;    // section C
    std::vector<std::string> lists;    // section I
    std::vector<std::string> layouts;  // section F
    std::string passWords;             // section U; none when empty
    std::vector<LoopBlock> blocks;     // section L, one block per pass alternative
    int trace = 0;

    // Node k of section C: offset, kind, sub-kind, count, nested node, list.
    DefinitionText& Node(int offset, int kind, int subKind, int count, int nested = 0, int list = -1) {
        char line[64];
        std::snprintf(line, sizeof line, "%2d          %3d%3d%3d%3d%3d%3d", offset, kind, subKind, count, nested, list,
                      0);
        nodes.push_back(line);
        return *this;
    }
    // Integer list k (its place in section I).
    DefinitionText& List(const std::vector<int>& values) {
        std::string data;
        for (size_t i = 0; i < values.size(); ++i) data += (i ? "," : "") + std::to_string(values[i]);
        lists.push_back(Prefix(static_cast<int>(lists.size()), static_cast<int>(values.size())) + data);
        return *this;
    }
    DefinitionText& Layout(int slot, int report, int orientation, const std::vector<std::string>& names) {
        std::string data = std::to_string(slot) + "," + std::to_string(report) + "," + std::to_string(orientation);
        for (const std::string& name : names) data += ",\"" + name + "\"";
        layouts.push_back(Prefix(static_cast<int>(layouts.size()), static_cast<int>(names.size())) + data);
        return *this;
    }
    DefinitionText& Block(const LoopBlock& block) {
        blocks.push_back(block);
        return *this;
    }

    std::string Text() const {
        std::string out;
        auto line = [&](const std::string& l) { out += l + "\r\n"; };
        line("* C");
        for (const std::string& l : nodes) line(l);
        line("* I");
        for (const std::string& l : lists) line(l);
        line("* F");
        for (const std::string& l : layouts) line(l);
        if (!passWords.empty()) {
            line("* U");
            line(passWords);
        }
        line("* L");
        for (const LoopBlock& b : blocks) {
            line(Join(b.levelKind));
            line(Join(b.levelSecond));
            line(Join(b.axisKind));
            line(Join(b.axisSecond));
        }
        if (trace) {
            line("* T");
            line(std::to_string(trace));
        }
        line("* *");
        return out;
    }

private:
    // Columns 1-2 the line number, 3-7 the count, the data from column 14.
    static std::string Prefix(int k, int n) {
        char head[32];
        std::snprintf(head, sizeof head, "%2d%5d      ", k, n);
        return head;
    }
    static std::string Join(const std::array<int, 10>& values) {
        std::string s;
        for (size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
        return s;
    }
};

}  // namespace tovrin::testing
