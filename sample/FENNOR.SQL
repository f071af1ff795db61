-- The exchange database: the station table and the ten value tables.
-- Fennor creates every exchange database from this file (kept in the
-- job's base folder); it runs the statements in one transaction.
-- Dates are texts "yyyy-mm-dd hh:mm:ss"; Data is the stored 16-bit value.

CREATE TABLE [StationTBL] (
    [StationID] INTEGER,
    [StationNo] INTEGER,
    [StationName] TEXT,
    [StationMemo] TEXT,
    [StationStartDate] TEXT,
    [StationGlobalNo1] TEXT,
    [StationGlobalNo2] TEXT,
    [JobNo] INTEGER,
    [JobName] TEXT,
    [JobMemo] TEXT,
    [JobUser] TEXT,
    [Calm] REAL,
    [Depth] REAL,
    [AirIntervalTime] INTEGER,
    [WaterIntervalTime] INTEGER,
    [NoisePointName1] TEXT,
    [NoisePointName2] TEXT,
    [NoisePointName3] TEXT,
    [NoiseAdjustLevel1] INTEGER,
    [NoiseAdjustLevel2] INTEGER,
    [NoiseAdjustLevel3] INTEGER,
    [NoiseAdjustLevel4] INTEGER,
    [NoiseAdjustLevel5] INTEGER,
    [NoiseIntervalTime] INTEGER,
    [NoiseIntervalStart] INTEGER,
    [NoiseGetTerm] INTEGER,
    [SonicAdjustLevel5] INTEGER,
    [SonicIntervalTime] INTEGER,
    [SonicIntervalStart] INTEGER,
    [SonicGetTerm] INTEGER,
    [VibraAdjustLevel1] INTEGER,
    [VibraAdjustLevel2] INTEGER,
    [VibraAdjustLevel3] INTEGER,
    [VibraAdjustLevel4] INTEGER,
    [VibraAdjustLevel5] INTEGER,
    [VibraIntervalTime] INTEGER,
    [VibraIntervalStart] INTEGER,
    [VibraGetTerm] INTEGER
);

CREATE TABLE [H_AIR] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [H_AIR_Item] ON [H_AIR] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [H_NOISE] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [H_NOISE_Item] ON [H_NOISE] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [H_SONIC] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [H_SONIC_Item] ON [H_SONIC] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [H_VIBRA] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [H_VIBRA_Item] ON [H_VIBRA] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [H_WATER] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [H_WATER_Item] ON [H_WATER] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [I_AIR] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [I_AIR_Item] ON [I_AIR] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [I_NOISE] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [I_NOISE_Item] ON [I_NOISE] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [I_SONIC] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [I_SONIC_Item] ON [I_SONIC] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [I_VIBRA] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [I_VIBRA_Item] ON [I_VIBRA] ([ItemNo], [StationID], [ItemDate]);

CREATE TABLE [I_WATER] (
    [UpDateTime] TEXT,
    [ItemDate] TEXT,
    [ItemNo] INTEGER,
    [Data] INTEGER,
    [StationID] INTEGER
);
CREATE INDEX [I_WATER_Item] ON [I_WATER] ([ItemNo], [StationID], [ItemDate]);
