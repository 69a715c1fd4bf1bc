#include "bulletin/list_kinds.h"

namespace tally {

const ListKindRow& listKind(ListKind kind) {
    return listKinds.at(static_cast<std::size_t>(kind));
}

const ListKindRow* listKindNamed(std::string_view name) {
    for (const ListKindRow& kind : listKinds) {
        if (kind.option == name) return &kind;
    }
    return nullptr;
}

std::string listTitle(const ListKindRow& kind, int asked, int shown) {
    int count = kind.titleCount == TitleCount::Asked ? asked : shown;
    if (kind.titleCount == TitleCount::None || count == 0) return std::string(kind.title);
    return "TOP " + std::to_string(count) + " " + std::string(kind.title);
}

namespace {

struct ListField {
    std::string_view column;
    FieldValue (*value)(const ListRow& row);
};

constexpr std::array<ListField, 7> listFieldTable = {{
    {"position", [](const ListRow& row) -> FieldValue { return std::int64_t{row.position}; }},
    {"name", [](const ListRow& row) -> FieldValue { return std::string_view(row.fileName); }},
    {"area", [](const ListRow& row) -> FieldValue { return std::int64_t{row.area}; }},
    {"area_name", [](const ListRow& row) -> FieldValue { return std::string_view(row.areaName); }},
    {"kbytes", [](const ListRow& row) -> FieldValue { return row.kbytes; }},
    {"downloads", [](const ListRow& row) -> FieldValue { return row.downloads; }},
    {"gained", [](const ListRow& row) -> FieldValue { return row.gained; }},
}};

}  // namespace

std::optional<FieldValue> listField(const ListRow& row, std::string_view column) {
    for (const ListField& field : listFieldTable) {
        if (field.column == column) return field.value(row);
    }
    return std::nullopt;
}

std::vector<FieldValue> listFields(const ListRow& row, std::span<const Column> columns) {
    std::vector<FieldValue> values;
    for (const Column& column : columns) {
        values.push_back(listField(row, column.name).value_or(FieldValue{std::string_view()}));
    }
    return values;
}

}  // namespace tally
