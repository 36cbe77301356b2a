#pragma once

#include <gtest/gtest.h>

#include <string>

/// Names a parameterised test after the `name` field of its table row.
struct CaseName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& row) const { return row.param.name; }
};
